// The token service's answer: any text as the body of a 200 answer, and the
// validity the token gets from it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "pix/RespostaToken.h"
#include "platform/rtl/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    pix::TRespostaToken r;
    try {
        r = pix::LerRespostaToken(in);
    } catch (const nlohmann::json::exception&) {
        return 0;  // not JSON: the reader's exception reaches the caller
    }
    (void)r.Validade(rtl::EncodeDateTime(2024, 5, 10, 10, 0, 0));
    return 0;
}
