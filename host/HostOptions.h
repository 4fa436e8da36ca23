#pragma once
// The host's command line:
//   vorla-host [--data DIR] [--language 1|2|3] [--verbose]
//              [info | print ... | freight ... | cnab ... | slips ... | contracts [UNIT] | outbox ...]
//   vorla-host --help
// It is read whole before Qt starts, so that help and usage errors need no
// display and no Qt at all.
#include <optional>
#include <string>
#include <vector>

#include "host/CertificatePrint.h"
#include "host/FreightCommand.h"
#include "host/OutboxCommand.h"
#include "host/SlipsCommand.h"

namespace host {

struct HostOptions {
    std::string dataDir;   // empty: the user's data folder
    int language = 1;      // LANGUAGE handed to the module
    bool verbose = false;  // Qt's own diagnostics and the statements of database errors
    bool help = false;     // --help: print the usage and leave
    std::string command = "info";
    std::optional<PrintRequest> print;      // command "print"
    std::optional<FreightRequest> freight;  // command "freight"
    std::optional<SlipsRequest> slips;      // command "slips"
    std::optional<OutboxRequest> outbox;    // command "outbox"
    std::vector<std::string> commandArgs;   // what follows "cnab" or "contracts": read by that command

    // Whether the command shows a window a person must see: only then is a
    // display needed.
    bool NeedsWindow() const { return freight && freight->screenshot.empty(); }
};

// Parses the arguments after the program name. Returns nothing and fills
// `error` when they are not understood.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error);

const char* HostUsage();

}  // namespace host
