/*
 * Converts the location asked for and the location answered to JSON text and back, both records
 * sharing one pair of functions for the charge type's words.
 */
#include "pix/SchemaLocation.h"

#include "pix/SchemaJson.h"

namespace pix {

using schema::json;
using schema::ojson;

std::string TipoCobrancaToString(TCindraPIXTipoCobranca tipo) {
    switch (tipo) {
    case tcoCob: return "cob";
    case tcoCobV: return "cobv";
    default: return {};
    }
}

// Matching is exact: "COB", an unknown word or the empty text of a missing field gives tcoNenhuma,
// which both writers leave out.
TCindraPIXTipoCobranca StringToTipoCobranca(const std::string& texto) {
    if (texto == "cob") return tcoCob;
    if (texto == "cobv") return tcoCobV;
    return tcoNenhuma;
}

std::string TCindraPIXLocationCobSolicitada::AsJSON() const {
    ojson j = ojson::object();
    if (tipoCob != tcoNenhuma) j["tipoCob"] = TipoCobrancaToString(tipoCob);
    return schema::Despejar(j);
}

void TCindraPIXLocationCobSolicitada::SetAsJSON(const std::string& texto) {
    // Parsed before Clear, so a text that raises leaves the record as it was.
    const json j = schema::LerObjeto(texto);
    Clear();
    tipoCob = StringToTipoCobranca(schema::Texto(j, "tipoCob"));
}

bool TCindraPIXLocationCompleta::IsEmpty() const {
    return id == 0 && location.empty() && tipoCob == tcoNenhuma && criacao == 0 && txId.empty();
}

std::string TCindraPIXLocationCompleta::AsJSON() const {
    ojson j = ojson::object();
    // ordered_json keeps insertion order, so these lines fix the order of the keys.
    if (id != 0) j["id"] = id;
    if (!txId.empty()) j["txid"] = txId;
    if (!location.empty()) j["location"] = location;
    if (tipoCob != tcoNenhuma) j["tipoCob"] = TipoCobrancaToString(tipoCob);
    if (criacao != 0) j["criacao"] = TextoDataHoraPix(criacao);
    return schema::Despejar(j);
}

void TCindraPIXLocationCompleta::SetAsJSON(const std::string& texto) {
    const json j = schema::LerObjeto(texto);
    Clear();
    // An id sent as "12" is read as 12 and written back as a number.
    id = schema::Inteiro(j, "id");
    txId = schema::Texto(j, "txid");
    location = schema::Texto(j, "location");
    tipoCob = StringToTipoCobranca(schema::Texto(j, "tipoCob"));
    // Becomes local time here, as AsJSON expects when it writes UTC.
    criacao = LerDataHoraPix(schema::Texto(j, "criacao"));
}

}  // namespace pix
