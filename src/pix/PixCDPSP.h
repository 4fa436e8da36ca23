#pragma once
// Base of every PIX service provider: URL building, headers, bearer token
// with validity and renewal, proxy, time-out, redirects followed by our own
// loop within the request's HTTPS origin, compressed answers, error answers turned into a problem record, and
// levelled logging through the linked component.
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pix/PixCDLoc.h"
#include "pix/PixExceptions.h"
#include "pix/PixProblema.h"
#include "pix/PixUtils.h"
#include "pix/QueryParams.h"
#include "platform/net/HttpClient.h"
#include "platform/rtl/DateTime.h"

namespace pix {

class TCindraPixEndPointLoc;
class TCindraPixEndPointCob;
class TCindraPixEndPointCobV;

enum TCindraPIXTipoChave { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

// PIX key type of a value: e-mail, CPF, CNPJ, phone "+55...", random key.
TCindraPIXTipoChave DetectarTipoChave(const std::string& chave);

enum TCindraPSPScope {
    scCobWrite,
    scCobRead,
    scCobVWrite,
    scCobVRead,
    scLoteCobVWrite,
    scLoteCobVRead,
    scPixWrite,
    scPixRead,
    scWebhookWrite,
    scWebhookRead,
    scPayloadLocationWrite,
    scPayloadLocationRead,
};
using TCindraPSPScopes = std::set<TCindraPSPScope>;

enum TCindraPIXAPIVersion { ver260, ver261, ver262 };

using THeaderList = std::vector<std::string>;

class TPixCDPSP {
public:
    TPixCDPSP();
    virtual ~TPixCDPSP();
    TPixCDPSP(const TPixCDPSP&) = delete;
    TPixCDPSP& operator=(const TPixCDPSP&) = delete;

    virtual std::string ClassName() const { return "TPixCDPSP"; }
    std::string Name;

    TPixCDLoc* CindraPixCD() const { return fpCindraPixCD; }
    void SetCindraPixCD(TPixCDLoc* value);

    const std::string& ChavePIX() const { return fpChavePIX; }
    void SetChavePIX(const std::string& value);
    TCindraPIXTipoChave TipoChave() const { return fpTipoChave; }
    void SetTipoChave(TCindraPIXTipoChave) {}  // the type follows the key

    TCindraPSPScopes Scopes{scCobWrite, scCobRead, scPixWrite, scPixRead};

    std::function<void(std::string& AURL, std::string& AMethod, THeaderList& ReqHeaders, const std::string& ReqBody)>
        QuandoTransmitirHttp;
    std::function<void(const std::string& AURL, const std::string& AMethod, const THeaderList& RespHeaders,
                       int& AResultCode, std::string& RespostaHttp)>
        QuandoReceberRespostaHttp;
    std::function<void(std::string& aToken, rtl::TDateTime& aValidadeToken)> OnAntesAutenticar;
    std::function<void(const std::string& aToken, rtl::TDateTime aValidadeToken)> OnDepoisAutenticar;

    bool Autenticado() const { return fpAutenticado; }
    rtl::TDateTime ValidadeToken() const { return fpValidadeToken; }
    net::HttpClient& Http() { return fHttp; }
    bool IsBacen() const { return true; }
    // The endpoints, owned by the provider: payload locations, immediate
    // charges and due-date charges.
    TCindraPixEndPointLoc& epLoc() { return *fepLoc; }
    TCindraPixEndPointCob& epCob() { return *fepCob; }
    TCindraPixEndPointCobV& epCobV() { return *fepCobV; }
    TCindraPIXAPIVersion APIVersion() const { return fpAPIVersion; }
    void SetAPIVersion(TCindraPIXAPIVersion value) { fpAPIVersion = value; }

    std::vector<std::string> URLPathParams;
    TCindraQueryParams URLQueryParams;

    virtual void Clear();
    virtual void Autenticar();
    virtual void VerificarValidadeToken();
    virtual void RenovarToken();
    virtual void VerificarAutenticacao();

    virtual bool AcessarEndPoint(const std::string& AMethod, const std::string& AEndPoint, std::string& RespostaHttp,
                                 int& ResultCode);
    virtual bool TransmitirHttp(const std::string& AMethod, const std::string& AURL, std::string& RespostaHttp,
                                int& ResultCode);
    virtual void PrepararHTTP();
    virtual void LimparHTTP();
    virtual void ConfigurarAutenticacao(const std::string& Method, const std::string& EndPoint);
    virtual void TratarRetornoComErro(int ResultCode, const std::string& RespostaHttp, TCindraPIXProblema& Problema);
    virtual std::string EscopoComoTexto(TCindraPSPScope scope) const;
    virtual std::string CalcularURLEndPoint(const std::string& Method, const std::string& EndPoint);

    void VerificarPixCDAtribuido() const;
    // Logs the exception's class and message at level 1, then raises it.
    template <typename E>
    [[noreturn]] void DispararExcecao(const E& e) {
        RegistrarLog(e.ClassName() + ": " + e.Message());
        throw e;
    }
    void RegistrarLog(const std::string& ALinha, int NivelLog = 1);

protected:
    virtual std::string ObterURLAmbiente(TCindraPixCDAmbienteLoc Ambiente);
    virtual void ConfigurarHTTP();
    virtual void ConfigurarProxy();
    virtual void ConfigurarTimeOut();
    virtual void ConfigurarHeaders(const std::string& Method, const std::string& AURL);
    virtual void ConfigurarParametrosCaminho(const std::string& Method, const std::string& EndPoint);
    virtual void ConfigurarParametrosConsulta(const std::string& Method, const std::string& EndPoint);
    virtual void ConfigurarCorpo(const std::string& Method, const std::string& EndPoint, std::string& ABody);
    virtual std::string AjustarEndPoint(const std::string& EndPoint);
    virtual void PreencherProblemaComHttp(TCindraPIXProblema& Problema);

    // Level of the linked component's log (0 without one): callers produce a
    // line only when it reaches the line's level.
    int NivelLog() const;
    void LogOperacao(const std::string& nome, std::initializer_list<std::string> args, int nivel);

    // Credentials, kept scrambled in memory.
    std::string GetClientID() const { return fpClientID.Get(); }
    void SetClientID(const std::string& value);
    std::string GetClientSecret() const { return fpClientSecret.Get(); }
    void SetClientSecret(const std::string& value);

    // Values the provider holds that the log never shows.
    virtual std::vector<std::string> Segredos() const;

    // Lines of the TLS credential report, filled when credentials are set.
    std::vector<std::string> fpCredenciaisTLS;

    std::string fpToken;
    std::string fpRefreshToken;
    rtl::TDateTime fpValidadeToken = 0;
    bool fpAutenticado = false;

    // Hooks for derived providers.
    std::function<void(const std::string& AEndPoint, std::string& AURL, std::string& AMethod)> QuandoAcessarEndPoint;
    std::function<void(const std::string& AEndPoint, const std::string& AURL, const std::string& AMethod,
                       int& AResultCode, std::string& RespostaHttp)>
        QuandoReceberRespostaEndPoint;

private:
    friend class TPixCDLoc;
    friend class TCindraPixEndPoint;
    bool AutenticacaoManual();
    bool UmaTroca(std::string& method, std::string& url, int& code);

    TPixCDLoc* fpCindraPixCD = nullptr;
    std::string fpChavePIX;
    TCindraPIXTipoChave fpTipoChave = tchNenhuma;
    TCindraPIXAPIVersion fpAPIVersion = ver262;
    TextoOfuscado fpClientID;
    TextoOfuscado fpClientSecret;
    std::string fpRespostaErro;  // answer (decompressed) of the error being handled
    net::HttpClient fHttp;
    std::unique_ptr<TCindraPixEndPointLoc> fepLoc;
    std::unique_ptr<TCindraPixEndPointCob> fepCob;
    std::unique_ptr<TCindraPixEndPointCobV> fepCobV;
};

}  // namespace pix
