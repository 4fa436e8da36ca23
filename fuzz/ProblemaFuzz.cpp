// The problem record of an error answer: any text as the answer's body. What
// is read must survive its own JSON form unchanged.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "pix/PixProblema.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    pix::TCindraPIXProblema p;
    try {
        p.SetAsJSON(in);
    } catch (const nlohmann::json::exception&) {
        return 0;  // not a JSON object: the caller fills the record from the HTTP answer
    }
    const std::string json = p.AsJSON();
    pix::TCindraPIXProblema again;
    again.SetAsJSON(json);
    if (again.AsJSON() != json) std::abort();
    return 0;
}
