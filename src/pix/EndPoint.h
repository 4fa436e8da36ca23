#pragma once
// Endpoints of the PIX interface, owned by their provider: the payload
// location ("/loc"), the immediate charge ("/cob") and the due-date charge
// ("/cobv"). Each operation prepares the provider's HTTP client, sends, and
// reads the answer into its records, or fills Problema and answers false.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "pix/PixProblema.h"
#include "pix/SchemaCobranca.h"
#include "pix/SchemaLocation.h"

namespace net {
class HttpClient;
}

namespace pix {

class TPixCDPSP;

class TCindraPixEndPoint {
public:
    // Raises "Componente CindraPSP não atribuido" without a provider.
    TCindraPixEndPoint(TPixCDPSP* psp, const std::string& endPoint);
    virtual ~TCindraPixEndPoint() = default;
    TCindraPixEndPoint(const TCindraPixEndPoint&) = delete;
    TCindraPixEndPoint& operator=(const TCindraPixEndPoint&) = delete;

    TPixCDPSP* PSP() const { return fPSP; }
    net::HttpClient& Http() const;
    const std::string& EndPoint() const { return fEndPoint; }

    TCindraPIXProblema Problema;  // the problem of the last failed operation

    virtual void Clear() { Problema.Clear(); }

protected:
    // One exchange: prepares the provider's client, appends the path
    // parameter and the query, sends the body as JSON (none when empty) and
    // clears the endpoint. True when the status is the one expected, with the
    // answer in `resposta`; any other status fills Problema.
    bool Executar(const std::string& method, const std::string& corpo, const std::string& parametro, int esperado,
                  std::string& resposta, const std::vector<std::pair<std::string, std::string>>& consulta = {});
    void LogOperacao(const std::string& nome, std::initializer_list<std::string> args, int nivel);

private:
    TPixCDPSP* fPSP;
    std::string fEndPoint;
};

class TCindraPixEndPointLoc : public TCindraPixEndPoint {
public:
    explicit TCindraPixEndPointLoc(TPixCDPSP* psp);

    TCindraPIXLocationCobSolicitada LocSolicitada;
    TCindraPIXLocationCompleta LocCompleta;
    std::string CopiaECola;  // payload of the last created location

    void Clear() override;

    // The transaction id is only logged: a location is made for a charge
    // that comes later. True on 201; the payload is built when the receiver
    // has name and city, and a failure there leaves CopiaECola empty.
    bool CriarLocation(const std::string& TxId);
    // GET "/loc/<id>"; an empty id sends nothing. True on 200.
    bool ConsultarLocation(const std::string& idLocation);
};

class TCindraPixEndPointCob : public TCindraPixEndPoint {
public:
    explicit TCindraPixEndPointCob(TPixCDPSP* psp);

    TCindraPIXCobSolicitada CobSolicitada;
    TCindraPIXCobRevisada CobRevisada;
    TCindraPIXCobGerada CobGerada;
    TCindraPIXCobCompleta CobCompleta;

    // Clears the answers and the problem; the requests stay.
    void Clear() override;

    // PUT "/cob/<txid>" with CobSolicitada (POST "/cob" without a txid). True on 201.
    bool CriarCobrancaImediata(const std::string& TxId);
    // GET "/cob/<txid>", with "revisao" when not 0; an empty txid sends nothing. True on 200.
    bool ConsultarCobrancaImediata(const std::string& TxId, int Revisao);
    // PATCH "/cob/<txid>" with CobRevisada; the answer in CobGerada. True on 200.
    bool RevisarCobrancaImediata(const std::string& TxId);
};

class TCindraPixEndPointCobV : public TCindraPixEndPoint {
public:
    explicit TCindraPixEndPointCobV(TPixCDPSP* psp);

    TCindraPIXCobVSolicitada CobVSolicitada;
    TCindraPIXCobVRevisada CobVRevisada;
    TCindraPIXCobVGerada CobVGerada;

    // Clears the answer and the problem; the requests stay.
    void Clear() override;

    // PUT "/cobv/<txid>" with CobVSolicitada. True on 201.
    bool CriarCobranca(const std::string& TxId);
    // GET "/cobv/<txid>", with "revisao" when not 0; an empty txid sends
    // nothing. True on 200, with the charge as the bank holds it in CobVGerada.
    bool ConsultarCobranca(const std::string& TxId, int Revisao);
    // PATCH "/cobv/<txid>" with CobVRevisada. True on 200.
    bool RevisarCobranca(const std::string& TxId);
};

}  // namespace pix
