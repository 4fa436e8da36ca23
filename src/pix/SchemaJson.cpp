/*
 * Converts between the text forms of the PIX interface and the program's amounts and moments, and
 * reads JSON fields leniently. Moments are held as local time: writing goes through seconds since
 * 1970 to UTC, and reading applies the offset in the text and comes back to local time. The value
 * 0 stands for "no date" in both directions, so unreadable text and an empty date look the same to
 * callers. The schema functions likewise answer with an empty value or null for a field that is
 * missing or of the wrong type.
 */
#include "pix/SchemaJson.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/rtl/Exceptions.h"

namespace pix {

namespace {

// Reads exactly n digits from pos, checking the length first so that it cannot run past the end.
// On a false return valor may hold a partial number.
bool Digitos(const std::string& s, size_t pos, size_t n, int& valor) {
    if (pos + n > s.size()) return false;
    valor = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        valor = valor * 10 + (s[i] - '0');
    }
    return true;
}

// Seconds since 1970 of a local or UTC calendar moment.
std::int64_t Segundos(int y, int mo, int d, int h, int mi, int s, bool utc) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // -1 lets mktime decide whether daylight saving time applies to a local moment.
    tm.tm_isdst = -1;
    return utc ? static_cast<std::int64_t>(timegm(&tm)) : static_cast<std::int64_t>(std::mktime(&tm));
}

bool Calendario(std::int64_t segundos, bool utc, std::tm& out) {
    const std::time_t t = static_cast<std::time_t>(segundos);
    return (utc ? gmtime_r(&t, &out) : localtime_r(&t, &out)) != nullptr;
}

}  // namespace

rtl::Currency ValorPix(double reais) { return rtl::Currency::FromDouble(reais); }

// Rounds the four decimals to two, halves away from zero: raw 12350 (1.2350) gives (12350 + 50) /
// 100 = 124, "1.24", while 12345 gives "1.23".
std::string TextoValorPix(rtl::Currency valor) {
    const std::int64_t raw = valor.Raw();
    const bool negativo = raw < 0;
    // Negating in unsigned arithmetic avoids overflow for the lowest 64-bit value.
    const unsigned long long mag =
        negativo ? 0ULL - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
    const unsigned long long centavos = (mag + 50) / 100;
    char texto[40];
    // The sign is dropped when the amount rounds to nothing, so raw -49 gives "0.00" and not
    // "-0.00".
    std::snprintf(texto, sizeof texto, "%s%llu.%02llu", negativo && centavos ? "-" : "", centavos / 100,
                  centavos % 100);
    return texto;
}

std::string TextoDataPix(rtl::TDateTime data) {
    if (data == 0) return {};
    int y, mo, d;
    rtl::DecodeDate(data, y, mo, d);
    char texto[16];
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", y, mo, d);
    return texto;
}

std::string TextoDataHoraPix(rtl::TDateTime momento) {
    if (momento == 0) return {};
    int y, mo, d, h, mi, s, ms;
    rtl::DecodeDateTime(momento, y, mo, d, h, mi, s, ms);
    std::tm utc{};
    char texto[48];
    // The milliseconds bypass this conversion, which counts whole seconds, and are printed as
    // decoded.
    if (Calendario(Segundos(y, mo, d, h, mi, s, false), true, utc) && utc.tm_year + 1900 >= 1 &&
        utc.tm_year + 1900 <= 9999) {
        std::snprintf(texto, sizeof texto, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                      utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, ms);
    } else {
        // A moment whose UTC form leaves the calendar's years stays local.
        std::snprintf(texto, sizeof texto, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", y, mo, d, h, mi, s, ms);
    }
    return texto;
}

// Checks only the first ten characters, so a full timestamp is accepted too; LerDataHoraPix relies
// on that.
rtl::TDateTime LerDataPix(const std::string& texto) {
    int y, mo, d;
    rtl::TDateTime data = 0;
    if (!Digitos(texto, 0, 4, y) || texto.size() < 10 || texto[4] != '-' || !Digitos(texto, 5, 2, mo) ||
        texto[7] != '-' || !Digitos(texto, 8, 2, d) || !rtl::TryEncodeDate(y, mo, d, data))
        return 0;
    return data;
}

rtl::TDateTime LerDataHoraPix(const std::string& texto) {
    int y, mo, d, h, mi, s = 0, ms = 0;
    // Once the date part has passed, the stoi calls below see only digits. Sixteen characters are
    // the shortest form, "yyyy-mm-ddThh:mm".
    if (LerDataPix(texto) == 0 || texto.size() < 16) return 0;
    y = std::stoi(texto.substr(0, 4));
    mo = std::stoi(texto.substr(5, 2));
    d = std::stoi(texto.substr(8, 2));
    const char sep = texto[10];
    if ((sep != 'T' && sep != 't' && sep != ' ') || !Digitos(texto, 11, 2, h) || texto[13] != ':' ||
        !Digitos(texto, 14, 2, mi))
        return 0;
    size_t i = 16;
    if (i < texto.size() && texto[i] == ':') {
        if (!Digitos(texto, i + 1, 2, s)) return 0;
        i += 3;
        if (i < texto.size() && (texto[i] == '.' || texto[i] == ',')) {
            size_t casas = 0;
            // Digits after the third are counted but dropped, and short fractions are filled up:
            // ".5" becomes 500 and ".123456" becomes 123.
            for (++i; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i, ++casas)
                if (casas < 3) ms = ms * 10 + (texto[i] - '0');
            if (casas == 0) return 0;
            for (; casas < 3; ++casas) ms *= 10;
        }
    }
    if (s == 60) s = 59;  // a leap second keeps its minute
    rtl::TDateTime local = 0;
    // Text without an offset is taken as local time already.
    if (i == texto.size()) return rtl::TryEncodeDateTime(y, mo, d, h, mi, s, ms, local) ? local : 0;

    int deslocamento = 0;  // minutes east of UTC
    if (texto[i] == 'Z' || texto[i] == 'z') {
        ++i;
    } else if (texto[i] == '+' || texto[i] == '-') {
        int oh, om;
        if (!Digitos(texto, i + 1, 2, oh) || i + 3 >= texto.size() || texto[i + 3] != ':' ||
            !Digitos(texto, i + 4, 2, om) || oh > 23 || om > 59)
            return 0;
        // "-03:00" gives -180. Subtracting it below turns 12:00 into 15:00 UTC.
        deslocamento = (texto[i] == '-' ? -1 : 1) * (oh * 60 + om);
        i += 6;
    } else {
        return 0;
    }
    // Anything left after the offset makes the whole text unreadable.
    if (i != texto.size()) return 0;
    rtl::TDateTime valido = 0;
    // Checks the fields as written, because timegm would quietly carry an impossible one, such as
    // hour 25, into the next day.
    if (!rtl::TryEncodeDateTime(y, mo, d, h, mi, s, ms, valido)) return 0;
    std::tm tm{};
    if (!Calendario(Segundos(y, mo, d, h, mi, s, true) - std::int64_t{deslocamento} * 60, false, tm)) return 0;
    if (!rtl::TryEncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                                std::min(tm.tm_sec, 59), ms, local))
        return 0;
    return local;
}

namespace schema {

// Malformed text raises the parser's own exception; valid JSON that is not an object raises
// type_error.
json LerObjeto(const std::string& texto) {
    json j = json::parse(texto);
    if (!j.is_object()) throw json::type_error::create(302, "a resposta não é um objeto JSON", &j);
    return j;
}

// Compact output with accents kept as UTF-8; invalid bytes are replaced instead of raising an
// exception.
std::string Despejar(const ojson& j) { return j.dump(-1, ' ', false, ojson::error_handler_t::replace); }

std::string Texto(const json& j, const char* nome) {
    const auto it = j.find(nome);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::int64_t Inteiro(const json& j, const char* nome) {
    const auto it = j.find(nome);
    if (it == j.end()) return 0;
    // is_number_integer is also true for unsigned numbers, which need the range check below.
    if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<std::int64_t>();
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? static_cast<std::int64_t>(v)
                                                                                         : 0;
    }
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        // Eighteen digits always fit in 64 bits, so stoll cannot overflow. A sign or space makes
        // the result 0.
        if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return 0;
        return std::stoll(s);
    }
    return 0;
}

// Numbers outside the int range become 0 instead of wrapping, for example 3000000000.
int Int(const json& j, const char* nome) {
    const std::int64_t v = Inteiro(j, nome);
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? static_cast<int>(v) : 0;
}

rtl::Currency Valor(const json& j, const char* nome) {
    const auto it = j.find(nome);
    if (it == j.end()) return {};
    rtl::Currency valor;
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        return rtl::Currency::TryFromString(s, valor, '.') ? valor : rtl::Currency();
    }
    if (it->is_number()) {
        try {
            return rtl::Currency::FromDouble(it->get<double>());
        } catch (const rtl::Exception&) {
            return {};  // beyond what an amount can hold
        }
    }
    return {};
}

// The pointer refers into j and is valid only while j lives unchanged.
const json* Objeto(const json& j, const char* nome) {
    const auto it = j.find(nome);
    return it != j.end() && it->is_object() ? &*it : nullptr;
}

const json* Lista(const json& j, const char* nome) {
    const auto it = j.find(nome);
    return it != j.end() && it->is_array() ? &*it : nullptr;
}

}  // namespace schema

}  // namespace pix
