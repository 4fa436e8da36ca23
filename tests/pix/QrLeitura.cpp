/*
 * Takes a payload through a full QR round trip: libqrencode builds the symbol, its modules are
 * painted into a temporary PGM, and the zbarimg command reads that image back as text.
 */
#include "QrLeitura.h"

#include <qrencode.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "support/PdfTools.h"

namespace pixtest {

std::string LerQrDePayload(const std::string& payload) {
    // Version 0 lets the library pick the smallest symbol that fits; a payload it cannot encode
    // gives null, and so an empty result.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(QRcode_encodeString8bit(payload.c_str(), 0, QR_ECLEVEL_M),
                                                       &QRcode_free);
    if (!qr) return {};
    // A plain grey-map, four pixels a module, with a quiet zone of four modules.
    const int escala = 4, margem = 4, lado = (qr->width + 2 * margem) * escala;
    // The process id keeps parallel test processes apart, the counter separates calls within one
    // process.
    static std::atomic<int> contador{0};
    const auto arquivo = std::filesystem::temp_directory_path() /
                         ("pix-qr-" + std::to_string(getpid()) + "-" + std::to_string(++contador) + ".pgm");
    {
        // The enclosing block closes and flushes the stream before zbarimg opens the file.
        std::ofstream out(arquivo, std::ios::binary);
        out << "P5\n" << lado << " " << lado << "\n255\n";
        for (int y = 0; y < lado; ++y)
            for (int x = 0; x < lado; ++x) {
                // With a width of 21, lado is 116: pixel 15 maps to -1 (margin), 16 to module 0,
                // 100 to 21 (margin again).
                const int my = y / escala - margem, mx = x / escala - margem;
                const bool escuro =
                    my >= 0 && mx >= 0 && my < qr->width && mx < qr->width && (qr->data[my * qr->width + mx] & 1);
                out.put(escuro ? '\0' : '\xff');
            }
    }
    std::string lido = testsupport::RunCommand("zbarimg -q --raw '" + arquivo.string() + "' 2>/dev/null");
    std::filesystem::remove(arquivo);
    while (!lido.empty() && (lido.back() == '\n' || lido.back() == '\r')) lido.pop_back();
    return lido;
}

}  // namespace pixtest
