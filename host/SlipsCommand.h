#pragma once
// vorla-host slips [--banks 341,237,...] --out DIR [--images]: fills demo
// slips, writes each through the title's own PDF output and copies it into
// DIR as boleto-BANK.pdf; with --images also the slip's page image and its
// compensation part as PNG. The host carries the boleto engine itself: the
// module has no entry point that reaches it.
#include <optional>
#include <string>
#include <vector>

namespace host {

struct SlipsRequest {
    std::vector<std::string> banks;  // empty: every bank printed with the default layout
    std::string outDir;
    bool images = false;
};

std::optional<SlipsRequest> ParseSlipsArgs(const std::vector<std::string>& args, std::string& error);

// Returns the exit code: 0 when every slip was written.
int RunSlips(const SlipsRequest& request);

}  // namespace host
