// The location the bank answers: any text as the body of a created or
// queried location. What is read must keep its JSON form when written and
// read again.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "pix/SchemaLocation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    pix::TCindraPIXLocationCompleta loc;
    try {
        loc.SetAsJSON(in);
    } catch (const nlohmann::json::exception&) {
        return 0;  // not a JSON object: the reader's exception reaches the caller
    }
    const std::string json = loc.AsJSON();
    pix::TCindraPIXLocationCompleta outra;
    outra.SetAsJSON(json);
    if (outra.AsJSON() != json) std::abort();
    return 0;
}
