/*
 * Runs the PIX operations as one exchange pattern over an HTTP client that belongs to the
 * provider. An operation logs itself, turns its request record into JSON if it has a body, hands
 * the text to Executar, and parses the answer only when the status is the expected one. Executar
 * sets path, query and body on the provider, then drops the old answers before sending, so a
 * failed call leaves no earlier charge or location behind. Since the provider's client is shared,
 * exchanges on one provider must run one after another.
 */
#include "pix/EndPoint.h"

#include "pix/PixCDLoc.h"
#include "pix/PixCDPSP.h"
#include "pix/PixExceptions.h"
#include "pix/PixUtils.h"
#include "platform/net/HttpClient.h"

namespace pix {

TCindraPixEndPoint::TCindraPixEndPoint(TPixCDPSP* psp, const std::string& endPoint) : fPSP(psp), fEndPoint(endPoint) {
    // Past this check the other methods use fPSP without testing it. The pointer is only borrowed,
    // so the provider must outlive the endpoint.
    if (!psp) throw ECindraPixException(kComponenteNaoAtribuido);
}

net::HttpClient& TCindraPixEndPoint::Http() const { return fPSP->Http(); }

void TCindraPixEndPoint::LogOperacao(const std::string& nome, std::initializer_list<std::string> args, int nivel) {
    fPSP->LogOperacao(nome, args, nivel);
}

bool TCindraPixEndPoint::Executar(const std::string& method, const std::string& corpo, const std::string& parametro,
                                  int esperado, std::string& resposta,
                                  const std::vector<std::pair<std::string, std::string>>& consulta) {
    fPSP->PrepararHTTP();
    if (!parametro.empty()) fPSP->URLPathParams.push_back(parametro);
    for (const auto& [nome, valor] : consulta) fPSP->URLQueryParams.SetValue(nome, valor);
    if (!corpo.empty()) {
        // ConfigurarCorpo works on a copy, and that copy as it stands afterwards is what is sent;
        // the caller's text is untouched.
        std::string body = corpo;
        fPSP->ConfigurarCorpo(method, fEndPoint, body);
        Http().Body = body;
        Http().MimeType = "application/json";
    }
    // Virtual, so the derived endpoint's records go too. It must come before TratarRetornoComErro,
    // which fills Problema, and callers must have serialised their request already, because the
    // location endpoint's Clear empties that as well.
    Clear();
    int code = 0;
    fPSP->AcessarEndPoint(method, fEndPoint, resposta, code);
    // The match is exact: a creation that expects 201 and gets 200 takes the error path and gives
    // false.
    if (code == esperado) return true;
    fPSP->TratarRetornoComErro(code, resposta, Problema);
    return false;
}

// Location.

TCindraPixEndPointLoc::TCindraPixEndPointLoc(TPixCDPSP* psp) : TCindraPixEndPoint(psp, "/loc") {}

// Unlike the charge endpoints, this also empties the request, so LocSolicitada has to be filled
// again before each CriarLocation, even after a mere query.
void TCindraPixEndPointLoc::Clear() {
    TCindraPixEndPoint::Clear();
    LocSolicitada.Clear();
    LocCompleta.Clear();
    CopiaECola.clear();
}

bool TCindraPixEndPointLoc::CriarLocation(const std::string& TxId) {
    LogOperacao("CriarLocation", {TxId}, 2);
    std::string corpo = Trim(LocSolicitada.AsJSON());
    std::string miolo;
    // Without its braces an empty record such as "{ }" leaves only blanks, and the default body is
    // sent instead; a record with one member leaves its name and value, and goes out as it is.
    for (char c : corpo)
        if (c != '{' && c != '}') miolo += c;
    if (Trim(miolo).empty()) corpo = R"({"tipoCob" : "cob"})";

    std::string resposta;
    if (!Executar("POST", corpo, "", 201, resposta)) return false;
    LocCompleta.SetAsJSON(resposta);
    TPixCDLoc* pixcd = PSP()->CindraPixCD();
    // The payload needs a location and a receiver's name and city; when one is absent the creation
    // still succeeds, with CopiaECola empty.
    if (CopiaECola.empty() && pixcd && !LocCompleta.location.empty() && !pixcd->Recebedor().Nome().empty() &&
        !pixcd->Recebedor().Cidade().empty()) {
        try {
            CopiaECola = pixcd->GerarQRCodeDinamico(LocCompleta.location, "", rtl::Currency());
        } catch (const std::exception&) {
            CopiaECola.clear();  // the location stands without its payload
        }
    }
    return true;
}

bool TCindraPixEndPointLoc::ConsultarLocation(const std::string& idLocation) {
    // Returns before Executar, so the records and Problema still hold what the previous operation
    // left.
    if (idLocation.empty()) return false;
    LogOperacao("ConsultarLocation", {idLocation}, 2);
    std::string resposta;
    if (!Executar("GET", "", idLocation, 200, resposta)) return false;
    LocCompleta.SetAsJSON(resposta);
    return true;
}

// Immediate charge.

TCindraPixEndPointCob::TCindraPixEndPointCob(TPixCDPSP* psp) : TCindraPixEndPoint(psp, "/cob") {}

void TCindraPixEndPointCob::Clear() {
    TCindraPixEndPoint::Clear();
    CobGerada.Clear();
    CobCompleta.Clear();
}

bool TCindraPixEndPointCob::CriarCobrancaImediata(const std::string& TxId) {
    LogOperacao("CriarCobrancaImediata", {TxId}, 2);
    const std::string corpo = CobSolicitada.AsJSON();
    std::string resposta;
    // The verb has to agree with the path: Executar appends no segment for an empty TxId, so POST
    // goes to the collection, while PUT names the charge.
    if (!Executar(TxId.empty() ? "POST" : "PUT", corpo, TxId, 201, resposta)) return false;
    CobGerada.SetAsJSON(resposta);
    return true;
}

// The answer goes to CobCompleta alone; CobGerada was emptied by Executar and stays empty after a
// query.
bool TCindraPixEndPointCob::ConsultarCobrancaImediata(const std::string& TxId, int Revisao) {
    if (TxId.empty()) return false;
    LogOperacao("ConsultarCobrancaImediata", {TxId, std::to_string(Revisao)}, 2);
    std::vector<std::pair<std::string, std::string>> consulta;
    // Revisao 2 adds "revisao=2" to the query; 0 adds nothing.
    if (Revisao != 0) consulta.emplace_back("revisao", std::to_string(Revisao));
    std::string resposta;
    if (!Executar("GET", "", TxId, 200, resposta, consulta)) return false;
    CobCompleta.SetAsJSON(resposta);
    return true;
}

// CobRevisada survives the exchange, so a second call sends the same changes again unless the
// caller resets the record.
bool TCindraPixEndPointCob::RevisarCobrancaImediata(const std::string& TxId) {
    if (TxId.empty()) return false;
    LogOperacao("RevisarCobrancaImediata", {TxId}, 2);
    const std::string corpo = CobRevisada.AsJSON();
    std::string resposta;
    if (!Executar("PATCH", corpo, TxId, 200, resposta)) return false;
    CobGerada.SetAsJSON(resposta);
    return true;
}

// Due-date charge.

TCindraPixEndPointCobV::TCindraPixEndPointCobV(TPixCDPSP* psp) : TCindraPixEndPoint(psp, "/cobv") {}

void TCindraPixEndPointCobV::Clear() {
    TCindraPixEndPoint::Clear();
    CobVGerada.Clear();
}

bool TCindraPixEndPointCobV::CriarCobranca(const std::string& TxId) {
    if (TxId.empty()) return false;
    LogOperacao("CriarCobranca", {TxId}, 2);
    const std::string corpo = CobVSolicitada.AsJSON();
    std::string resposta;
    if (!Executar("PUT", corpo, TxId, 201, resposta)) return false;
    CobVGerada.SetAsJSON(resposta);
    return true;
}

// There is no separate record for queries here: creation, query and revision all write CobVGerada,
// each replacing the previous answer.
bool TCindraPixEndPointCobV::ConsultarCobranca(const std::string& TxId, int Revisao) {
    if (TxId.empty()) return false;
    LogOperacao("ConsultarCobranca", {TxId, std::to_string(Revisao)}, 2);
    std::vector<std::pair<std::string, std::string>> consulta;
    if (Revisao != 0) consulta.emplace_back("revisao", std::to_string(Revisao));
    std::string resposta;
    if (!Executar("GET", "", TxId, 200, resposta, consulta)) return false;
    CobVGerada.SetAsJSON(resposta);
    return true;
}

bool TCindraPixEndPointCobV::RevisarCobranca(const std::string& TxId) {
    if (TxId.empty()) return false;
    LogOperacao("RevisarCobranca", {TxId}, 2);
    const std::string corpo = CobVRevisada.AsJSON();
    std::string resposta;
    if (!Executar("PATCH", corpo, TxId, 200, resposta)) return false;
    CobVGerada.SetAsJSON(resposta);
    return true;
}

}  // namespace pix
