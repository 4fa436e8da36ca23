// The charges the bank answers: any text as the body of a created, revised
// or queried charge. What is read must keep its JSON form when written and
// read again.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "pix/SchemaCobranca.h"

namespace {

template <typename Registro>
void IdaEVolta(const std::string& in) {
    Registro r;
    try {
        r.SetAsJSON(in);
    } catch (const nlohmann::json::exception&) {
        return;  // not a JSON object: the reader's exception reaches the caller
    }
    const std::string json = r.AsJSON();
    Registro outro;
    outro.SetAsJSON(json);
    if (outro.AsJSON() != json) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    IdaEVolta<pix::TCindraPIXCobCompleta>(in);
    IdaEVolta<pix::TCindraPIXCobVGerada>(in);
    IdaEVolta<pix::TCindraPIXCobVRevisada>(in);
    return 0;
}
