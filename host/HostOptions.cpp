#include "host/HostOptions.h"

namespace host {

const char* HostUsage() {
    return "usage: vorla-host [--data DIR] [--language 1|2|3] [info | print ... | freight ... | cnab ...]\n"
           "  --data DIR      folder of the embedded database (default: the user's data folder)\n"
           "  --language N    interface language handed to the module: 1 Portuguese, 2 Spanish, 3 English\n"
           "  info            load the module, attach the session, list the module's exports\n"
           "  print EXPORT --orders 1,2 [--certificate N] [--kind certificado|guia] --out FILE.pdf|FILE.txt\n"
           "                  print the certificate or guide of the orders through a print export\n"
           "  freight [--modeless] [--screenshot FILE.png]\n"
           "                  open the freight-closing list (modal unless --modeless); --screenshot draws it\n"
           "                  into FILE after its first search and closes it\n"
           "  cnab write --bank 341|653 [--titles N] --out FILE\n"
           "                  write a bank remittance file of N demo slips of the plant (default 5)\n"
           "  cnab read FILE  read a bank return file and print the collection's report\n";
}

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error) {
    HostOptions o;
    bool commandSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--data" || a == "--language") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            const std::string& v = args[++i];
            if (a == "--data") {
                if (v.empty()) {
                    error = "--data needs a folder";
                    return std::nullopt;
                }
                o.dataDir = v;
            } else {
                if (v != "1" && v != "2" && v != "3") {
                    error = "--language must be 1, 2 or 3";
                    return std::nullopt;
                }
                o.language = v[0] - '0';
            }
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown option " + a;
            return std::nullopt;
        } else if (commandSeen) {
            error = "unexpected argument " + a;
            return std::nullopt;
        } else {
            if (a != "info" && a != "print" && a != "freight" && a != "cnab") {
                error = "unknown command " + a;
                return std::nullopt;
            }
            o.command = a;
            commandSeen = true;
            if (a == "print" || a == "freight" || a == "cnab") {  // these commands parse the rest themselves
                o.commandArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
                break;
            }
        }
    }
    return o;
}

}  // namespace host
