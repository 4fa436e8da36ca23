#pragma once
// What the PIX records share when they read and write their JSON form:
// amounts, dates and times in the forms of the central bank's PIX interface,
// and field readers that leave a value empty when it is missing or of
// another type.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace pix {

// An amount in reais as the records hold it: times 10000, rounded.
rtl::Currency ValorPix(double reais);
// Two decimals with a point, as the interface wants ("10.50"); the fourth
// and third decimals round half away from zero.
std::string TextoValorPix(rtl::Currency valor);
// "yyyy-mm-dd"; empty for 0.
std::string TextoDataPix(rtl::TDateTime data);
// A moment of local time as RFC 3339 in UTC ("2024-05-10T13:03:33.902Z");
// empty for 0.
std::string TextoDataHoraPix(rtl::TDateTime momento);
// "yyyy-mm-dd", or the date part of a date-time; 0 when unreadable.
rtl::TDateTime LerDataPix(const std::string& texto);
// RFC 3339 date-time; with "Z" or an offset it is turned into local time,
// without one it is taken as local time. 0 when unreadable.
rtl::TDateTime LerDataHoraPix(const std::string& texto);

namespace schema {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

// The text's JSON, which must be an object: anything else raises the JSON
// reader's exception.
json LerObjeto(const std::string& texto);
// Compact JSON; text that is not UTF-8 is written with replacement characters.
std::string Despejar(const ojson& j);

std::string Texto(const json& j, const char* nome);
std::int64_t Inteiro(const json& j, const char* nome);  // integer, or digits as text
int Int(const json& j, const char* nome);               // as Inteiro, 0 beyond int
rtl::Currency Valor(const json& j, const char* nome);   // "10.50" or a number
const json* Objeto(const json& j, const char* nome);    // null unless an object
const json* Lista(const json& j, const char* nome);     // null unless an array

}  // namespace schema

}  // namespace pix
