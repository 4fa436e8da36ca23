#pragma once
// vorla-host slips [--banks 341,237,...] --out DIR [--images]: fills demo
// slips, writes each through the title's own PDF output and copies it into
// DIR as boleto-BANK.pdf; with --images also the slip's page image and its
// compensation part as PNG. With --pix-location URL --pix-id N
// [--pix-txid ID] the slip is bank 341's and carries the PIX charge of that
// stored location, whose payload the slip builds itself (no request). The
// host carries the boleto engine itself: the module has no entry point that
// reaches it.
#include <optional>
#include <string>
#include <vector>

namespace host {

struct SlipsRequest {
    std::vector<std::string> banks;  // empty: every bank printed with the default layout
    std::string outDir;
    bool images = false;
    // A stored PIX location of the slips' charge; empty: no location.
    std::string pixLocation;
    std::string pixId;
    std::string pixTxid;
};

std::optional<SlipsRequest> ParseSlipsArgs(const std::vector<std::string>& args, std::string& error);

// Returns the exit code: 0 when every slip was written.
int RunSlips(const SlipsRequest& request);

}  // namespace host
