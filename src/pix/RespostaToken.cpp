#include "pix/RespostaToken.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace pix {

namespace {

// The longest lifetime a token is given: any more would only push its
// validity past the dates the run time can count.
constexpr long long kExpiracaoMaxima = 100LL * 366 * 24 * 3600;

long long Segundos(const nlohmann::json& value) {
    if (value.is_number_unsigned())
        return static_cast<long long>(std::min<std::uint64_t>(value.get<std::uint64_t>(), kExpiracaoMaxima));
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_float()) {
        const double v = value.get<double>();
        if (!(v > 0)) return 0;  // NaN too
        return v >= static_cast<double>(kExpiracaoMaxima) ? kExpiracaoMaxima : static_cast<long long>(v);
    }
    if (value.is_string()) {
        // Leading digits, as atoll reads them, saturating instead of overflowing.
        const std::string text = value.get<std::string>();
        return std::strtoll(text.c_str(), nullptr, 10);
    }
    return 0;
}

}  // namespace

rtl::TDateTime TRespostaToken::Validade(rtl::TDateTime lido) const {
    const long long segundos = std::clamp(expires_in, 0LL, kExpiracaoMaxima);
    return rtl::MillisecondsToDateTime(rtl::DateTimeToMilliseconds(lido) + segundos * 1000);
}

TRespostaToken LerRespostaToken(const std::string& text) {
    const auto json = nlohmann::json::parse(text);
    auto texto = [&](const char* name) {
        const auto it = json.find(name);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    TRespostaToken r;
    r.access_token = texto("access_token");
    r.refresh_token = texto("refresh_token");
    if (const auto it = json.find("expires_in"); it != json.end()) r.expires_in = Segundos(*it);
    return r;
}

}  // namespace pix
