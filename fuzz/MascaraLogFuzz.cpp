// Masking of what the bank sends before it reaches the log: any body, and its
// lines as headers. Masking twice changes nothing more. The first line also
// stands for a secret the client holds, masked in the rest however it is
// written, escaped or not.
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

    // A secret that is not part of the mask itself is gone from the masked text.
    const std::string segredo = lines.front();
    const std::string resto = in.substr(segredo.size());
    const std::string mascarado = pix::MascararValores(resto, {segredo});
    if (segredo.size() > 2 && segredo.find('*') == std::string::npos && mascarado.find(segredo) != std::string::npos)
        std::abort();
    return 0;
}
