/*
 * Turns the arguments after the program name into one HostOptions value, or into an error text and
 * no value. A single pass reads the host's own options up to the command word; for every command
 * but info, what follows that word is cut off unread and goes to the command's own parser, or is
 * stored raw for cnab and contracts. A help request ends the parsing at once, before a command's
 * request is filled in. The usage text is built here too, with the bank list taken from the cnab
 * code.
 */
#include "host/HostOptions.h"

#include "host/CnabCommand.h"

namespace host {

namespace {

bool isHelp(const std::string& a) { return a == "--help" || a == "-h"; }

}  // namespace

// The text is put together on the first call and kept in a static, so the returned pointer stays
// valid after the function returns. The bank choices come from CnabBanks(), which is why this is a
// built string and not a plain literal.
const char* HostUsage() {
    static const std::string usage =
        std::string() +
        "usage: vorla-host [--data DIR] [--language 1|2|3] [--verbose] [info | print EXPORT ... | freight ... |\n"
        "                  cnab ... | slips ... | contracts [UNIT] | outbox [--out DIR]]\n"
        "       vorla-host --help\n"
        "  --data DIR      folder of the embedded database (default: the user's data folder)\n"
        "  --language N    interface language handed to the module: 1 Portuguese, 2 Spanish, 3 English\n"
        "  --verbose       also show Qt's own messages and the statement of a database error\n"
        "  info            load the module, attach the session, list the module's exports (the default)\n"
        "  print EXPORT --orders 1,2 [--certificate N] [--kind certificado|guia] [--set NAME=VALUE]...\n"
        "        --out FILE.pdf|FILE.txt\n"
        "                  print the certificate or guide of the orders through a print export;\n"
        "                  the document number is 1 unless --certificate gives another; --set fills\n"
        "                  a control or field of the form: an edit (edit_notas=123), Memo1 (\\n breaks\n"
        "                  a line), CheckBox1/CheckBox2 (0 or 1), edit_data_emissao (dd/mm/yyyy),\n"
        "                  AdrockDateTimeEdit3 (hh:mm), ModeloGuia (a number); says which lots it\n"
        "                  marked with which document, and what a lot carried before where its mark\n"
        "                  changes\n"
        "  print EXPORT --items FILE [--set NAME=VALUE]... --out FILE.pdf|FILE.txt\n"
        "                  print the stand-alone certificate or guide (the exports ..._avulso_quintara)\n"
        "                  of the items in FILE, one a line: description;weight;volumes;kind; --set\n"
        "                  fills the stand-alone form's Edit2 to Edit15 and Memo1\n"
        "  freight [--modeless] [--status pending|closed|all] [--from DAY] [--to DAY] [--carrier CODE]\n"
        "          [--select ROMANEIO|trip:ID] [--press NAME]... [--screenshot FILE.png]\n"
        "                  open the freight-closing list (modal unless --modeless; needs a display);\n"
        "                  --status, --from and --to (dd/mm/yyyy, yyyy-mm-dd or -N days) and --carrier\n"
        "                  search again, --select makes a row the current one, each --press presses a\n"
        "                  button, menu item or tab of the window on top by its name or by the caption\n"
        "                  shown on it (without \"&\"), in order; --screenshot draws the window then on\n"
        "                  top into FILE and closes every window without saving (no display needed; on\n"
        "                  the offscreen platform it is required)\n"
        "  cnab write --bank " +
        CnabBanks() +
        " [--layout 240|400] [--titles N] --out FILE\n"
        "                  write a bank remittance file of N demo slips of the plant (default 5) in the\n"
        "                  bank's CNAB 400 layout, or bank 104's CNAB 240 with --layout 240\n"
        "  cnab read FILE  read a bank return file and print the collection's report\n"
        "  slips [--banks 341,237,...] --out DIR [--images]\n"
        "        [--pix-location URL --pix-id N [--pix-txid ID]]\n"
        "                  write demo bank slips as PDF into DIR (by default one per bank of the\n"
        "                  default layout); --images adds the page and compensation-part PNGs;\n"
        "                  --pix-location prints bank 341's slip with the PIX QR code of that stored\n"
        "                  location, built on the spot (no request)\n"
        "  contracts [UNIT]\n"
        "                  list what the SOAP registries hold for each contract unit (or UNIT): interfaces\n"
        "                  with their operations and parameter entries, types per namespace\n"
        "  outbox [--out DIR]\n"
        "                  list the queued e-mails (not yet sent) with their attachments; --out writes\n"
        "                  each attachment into DIR/<e-mail number>/\n";
    return usage.c_str();
}

// The first problem met from the left decides the result: "--help --foo" gives help, while "--foo
// --help" fails on the unknown option. When an option is repeated the last value wins, and with no
// command word the default "info" of HostOptions stands.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error) {
    HostOptions o;
    std::vector<std::string> commandArgs;
    bool commandSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (isHelp(a)) {
            o.help = true;
            return o;
        }
        if (a == "--data" || a == "--language") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            // The ++i consumes the value, so the loop does not go on to read it as an option or a
            // command word. The check above guarantees that the element exists.
            const std::string& v = args[++i];
            if (a == "--data") {
                if (v.empty()) {
                    error = "--data needs a folder";
                    return std::nullopt;
                }
                o.dataDir = v;
            } else {
                // The whole string is compared, so "02" or "3x" is refused. That leaves exactly
                // one digit for the conversion below, where "2" becomes 2.
                if (v != "1" && v != "2" && v != "3") {
                    error = "--language must be 1, 2 or 3";
                    return std::nullopt;
                }
                o.language = v[0] - '0';
            }
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (!a.empty() && a[0] == '-') {
            // A lone "-" ends here as well. An empty argument does not: it falls through to the
            // command check and is reported as an unknown command.
            error = "unknown option " + a;
            return std::nullopt;
        } else if (commandSeen) {
            // Reached only after info, since every other command leaves the loop as soon as it is
            // seen. Host options may still follow info, as in "info --verbose", but a second word
            // may not.
            error = "unexpected argument " + a;
            return std::nullopt;
        } else {
            // A new command has to be added here, and also to the list below if it takes arguments
            // of its own; otherwise its arguments are read as host options.
            if (a != "info" && a != "print" && a != "freight" && a != "cnab" && a != "slips" && a != "contracts" &&
                a != "outbox") {
                error = "unknown command " + a;
                return std::nullopt;
            }
            o.command = a;
            commandSeen = true;
            // These commands read the rest themselves.
            if (a == "print" || a == "freight" || a == "cnab" || a == "slips" || a == "contracts" || a == "outbox") {
                // Everything after the command word is copied unread: for "--verbose cnab read F"
                // the word is at index 1, so "read" and "F" are kept. Host options therefore have
                // to stand before such a command, because a later --data or --verbose reaches the
                // command's parser instead.
                commandArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
                break;
            }
        }
    }
    // Help is looked for at any position before the command's parser runs, so incomplete or wrong
    // arguments do not hide the usage. As o.freight is still unset on this return, NeedsWindow()
    // is false and "freight --help" asks for no display.
    for (const auto& a : commandArgs)
        if (isHelp(a)) {
            o.help = true;
            return o;
        }
    // At most one of the four requests is set, the one that matches o.command. A parser that
    // returns nothing has been given the caller's error to fill, so the failure is passed on
    // without a message of its own.
    if (o.command == "print") {
        o.print = ParsePrintArgs(commandArgs, error);
        if (!o.print) return std::nullopt;
    } else if (o.command == "freight") {
        o.freight = ParseFreightArgs(commandArgs, error);
        if (!o.freight) return std::nullopt;
    } else if (o.command == "outbox") {
        o.outbox = ParseOutboxArgs(commandArgs, error);
        if (!o.outbox) return std::nullopt;
    } else if (o.command == "slips") {
        o.slips = ParseSlipsArgs(commandArgs, error);
        if (!o.slips) return std::nullopt;
    } else {
        // For cnab and contracts these are the raw words, which are not checked here; for info the
        // list is empty.
        o.commandArgs = commandArgs;
    }
    return o;
}

}  // namespace host
