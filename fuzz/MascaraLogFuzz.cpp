// Masking of what the bank sends before it reaches the log: any body, and its
// lines as headers. Masking twice changes nothing more.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pix/MascaraLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::string once = pix::MascararCorpo(in);
    if (pix::MascararCorpo(once) != once) std::abort();

    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = in.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(in.substr(start, nl - start));
    lines.push_back(in.substr(start));
    (void)pix::MascararCabecalhos(lines);
    return 0;
}
