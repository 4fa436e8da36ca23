// Decompression of an answer: any bytes, as the bank may send them, and the
// round trip of gzip and zlib data made from them.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "pix/PixUtils.h"

namespace {

// Small enough that the fuzzer reaches it, as the bank could.
constexpr size_t kLimite = 1 << 20;

std::string Deflate(const std::string& data, int windowBits) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
    std::string out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    if (deflate(&zs, Z_FINISH) != Z_STREAM_END) std::abort();
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Headers that make the bytes after them read as gzip, zlib and zip data, so
// that any input also reaches each inflating path.
const std::string kCabecalhos[] = {
    std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10),
    std::string("\x78\x9c", 2),
    std::string("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + std::string(16, '\0') + std::string(4, '\0'),
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    for (const std::string& cabecalho : {std::string(), kCabecalhos[0], kCabecalhos[1], kCabecalhos[2]}) {
        try {
            (void)pix::DescompactarDados(cabecalho + in, kLimite);
        } catch (const std::runtime_error&) {
            // Damaged data is refused with a message: that is the expected failure.
        }
    }
    for (const int bits : {15 + 16, 15})
        if (pix::DescompactarDados(Deflate(in, bits), kLimite) != in) std::abort();
    return 0;
}
