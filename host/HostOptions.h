#pragma once
// The host's command line: vorla-host [--data DIR] [--language N] [COMMAND]
#include <optional>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    std::string dataDir;          // empty: the user's data folder
    int language = 1;             // LANGUAGE handed to the module
    std::string command = "info";
    std::vector<std::string> commandArgs;  // what follows the command
};

// Parses the arguments after the program name. Returns nothing and fills
// `error` when they are not understood.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error);

const char* HostUsage();

}  // namespace host
