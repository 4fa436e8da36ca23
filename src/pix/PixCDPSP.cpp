/*
 * Runs a provider's HTTP exchanges: it keeps the token valid, builds the URL, sends the request,
 * follows redirects, unpacks the answer and turns errors into a problem object. PrepararHTTP comes
 * first, since it authenticates and then wipes the request; path parameters, query and body are
 * filled in after it. AcessarEndPoint adds the token and the URL and hands over to TransmitirHttp,
 * which calls UmaTroca once per exchange. All of them share fHttp, and event handlers may alter
 * the request or the answer between steps. Virtual hooks let provider classes adjust single steps,
 * and log lines are masked with Segredos before they reach the component.
 */
#include "pix/PixCDPSP.h"

#include <cstdio>
#include <optional>
#include <regex>

#include "pix/EndPoint.h"
#include "pix/MascaraLog.h"
#include "platform/net/Url.h"

namespace pix {

namespace {

// Only s is lowered, so prefix has to be given in lower case.
bool StartsWithText(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && LowerCase(s.substr(0, prefix.size())) == prefix;
}

std::string Join(const std::vector<std::string>& parts, const std::string& sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

std::string DataHoraTexto(rtl::TDateTime value) {
    int y, mo, d, h, mi, s, ms;
    rtl::DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", d, mo, y, h, mi, s);
    return buf;
}

// Other 3xx codes, such as 304 or 308, are not followed and go back to the caller as the answer.
bool EhRedirecionamento(int code) { return code == 301 || code == 302 || code == 303 || code == 307; }

// Origin of a URL; none when the URL cannot be parsed, which matches no other.
std::optional<net::Origin> OrigemDe(const std::string& url) {
    try {
        return net::OriginOf(url);
    } catch (const net::Error&) {
        return std::nullopt;
    }
}

// Target of a redirect: the Location value resolved against the current URL.
// A value beginning with "www." names a host, in the current scheme.
std::string ResolverLocation(const std::string& url, const std::string& location) {
    if (StartsWithText(location, "www.")) return net::ResolveUrl(url, net::OriginOf(url).scheme + "://" + location);
    return net::ResolveUrl(url, location);
}

}  // namespace

// Tells the kind of a PIX key by trying each format in turn on the trimmed text. A phone counts
// only with its country code: "+5511987654321" is tchCelular, while "11987654321" falls through to
// the CPF check. tchNenhuma covers both empty and unrecognised input.
TCindraPIXTipoChave DetectarTipoChave(const std::string& valor) {
    const std::string chave = Trim(valor);
    if (chave.empty()) return tchNenhuma;
    static const std::regex kEmail(R"(^[A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,}$)");
    static const std::regex kCelular(R"(^\+55[0-9]{10,11}$)");
    static const std::regex kAleatoria(
        R"(^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$)");
    if (chave.size() <= 77 && std::regex_match(chave, kEmail)) return tchEmail;
    if (std::regex_match(chave, kCelular)) return tchCelular;
    if (ValidarCPF(chave)) return tchCPF;
    if (ValidarCNPJ(chave)) return tchCNPJ;
    if (std::regex_match(chave, kAleatoria)) return tchAleatoria;
    return tchNenhuma;
}

TPixCDPSP::TPixCDPSP()
    : fepLoc(std::make_unique<TCindraPixEndPointLoc>(this)),
      fepCob(std::make_unique<TCindraPixEndPointCob>(this)),
      fepCobV(std::make_unique<TCindraPixEndPointCobV>(this)) {}

// PSPDestruido is used instead of SetPSP(nullptr) because the derived part of the object is
// already gone, and a virtual call would no longer give the provider's own class. Name is still
// alive while this body runs.
TPixCDPSP::~TPixCDPSP() {
    if (fpCindraPixCD) {
        TPixCDLoc* comp = fpCindraPixCD;
        fpCindraPixCD = nullptr;
        comp->PSPDestruido(this);
    }
}

// Mirror of TPixCDLoc::SetPSP. Moving from component A to B, the pointer is cleared first, so when
// A.SetPSP(nullptr) calls back with nullptr the first test returns at once. B.SetPSP(this) then
// drops B's former provider, and its own call back ends at the same test.
void TPixCDPSP::SetCindraPixCD(TPixCDLoc* value) {
    if (value == fpCindraPixCD) return;
    if (fpCindraPixCD) {
        TPixCDLoc* old = fpCindraPixCD;
        fpCindraPixCD = nullptr;
        if (old->PSP() == this) old->SetPSP(nullptr);
    }
    fpCindraPixCD = value;
    if (value && value->PSP() != this) value->SetPSP(this);
}

// The key is checked before it is stored, so a refused one leaves the old key and type together.
// Once a key is set, an empty value is refused too, because its type is tchNenhuma.
void TPixCDPSP::SetChavePIX(const std::string& value) {
    if (value == fpChavePIX) return;
    const TCindraPIXTipoChave tipo = DetectarTipoChave(value);
    if (tipo == tchNenhuma) throw ECindraPixException("Chave Inválida: " + value);
    fpChavePIX = Trim(value);
    fpTipoChave = tipo;
}

// A new client makes the current login void, so the next PrepararHTTP authenticates again. Setting
// the same value returns early and keeps the login.
void TPixCDPSP::SetClientID(const std::string& value) {
    if (fpClientID.Equals(value)) return;
    fpClientID.Set(value);
    fpAutenticado = false;
}

void TPixCDPSP::SetClientSecret(const std::string& value) {
    if (fpClientSecret.Equals(value)) return;
    fpClientSecret.Set(value);
    fpAutenticado = false;
}

// Without a component the level is 0, which makes the level guards in this class skip building
// their log text.
int TPixCDPSP::NivelLog() const { return fpCindraPixCD ? fpCindraPixCD->NivelLog : 0; }

// Masking happens before the component sees the line, so its log handler and its log file both get
// the masked text.
void TPixCDPSP::RegistrarLog(const std::string& ALinha, int nivel) {
    if (fpCindraPixCD) fpCindraPixCD->RegistrarLog(MascararValores(ALinha, Segredos()), nivel);
}

// Values to be hidden in log lines. An override that holds further secrets needs to add them to
// this list, not replace it, or the token and the client secret would show up in the log.
std::vector<std::string> TPixCDPSP::Segredos() const {
    std::vector<std::string> segredos{GetClientSecret(), fpToken, fpRefreshToken};
    if (fpCindraPixCD) segredos.push_back(fpCindraPixCD->Proxy().Pass);
    return segredos;
}

void TPixCDPSP::LogOperacao(const std::string& nome, std::initializer_list<std::string> args, int nivel) {
    if (NivelLog() < nivel) return;
    if (args.size() == 0) RegistrarLog(nome);
    else RegistrarLog(nome + "( " + Join(std::vector<std::string>(args), ", ") + " )");
}

void TPixCDPSP::VerificarPixCDAtribuido() const {
    if (!fpCindraPixCD) throw ECindraPixException(kComponenteNaoAtribuido);
}

// The scope's numeric value is the index, so the texts must stay in the order of TCindraPSPScope;
// a scope added there needs its text at the same position.
std::string TPixCDPSP::EscopoComoTexto(TCindraPSPScope scope) const {
    static const char* const kTextos[] = {
        "cob.write", "cob.read", "cobv.write",    "cobv.read",    "lotecobv.write",        "lotecobv.read",
        "pix.write", "pix.read", "webhook.write", "webhook.read", "payloadlocation.write", "payloadlocation.read"};
    return kTextos[scope];
}

// There is no default address: a provider class that reaches CalcularURLEndPoint has to override
// this.
std::string TPixCDPSP::ObterURLAmbiente(TCindraPixCDAmbienteLoc) {
    throw ECindraPixHttpException("Método ObterURLAmbiente não implementado na Classe " + ClassName());
}

std::string TPixCDPSP::AjustarEndPoint(const std::string& EndPoint) { return Trim(EndPoint); }

void TPixCDPSP::ConfigurarParametrosCaminho(const std::string&, const std::string&) {}
void TPixCDPSP::ConfigurarParametrosConsulta(const std::string&, const std::string&) {}
void TPixCDPSP::ConfigurarCorpo(const std::string&, const std::string&, std::string&) {}

// Joins the environment's base URL, the endpoint, the path parameters and the query. Slashes are
// trimmed from the end of the base but none is put before the endpoint, so the endpoint brings its
// own: a base ending in "/v2/", endpoint "/cob" and parameter "abc" end up as "/v2/cob/abc".
std::string TPixCDPSP::CalcularURLEndPoint(const std::string& Method, const std::string& EndPoint) {
    LogOperacao("CalcularURLEndPoint", {Method, EndPoint}, 4);
    const std::string endPoint = AjustarEndPoint(EndPoint);
    std::string url = Trim(ObterURLAmbiente(fpCindraPixCD ? fpCindraPixCD->Ambiente : ambTeste));
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += endPoint;
    // Both hooks run before the two lists are read, so parameters a provider adds here still get
    // into the URL.
    ConfigurarParametrosCaminho(Method, endPoint);
    ConfigurarParametrosConsulta(Method, endPoint);
    for (const auto& param : URLPathParams) {
        std::string p = Trim(EncodeURLElement(param));
        while (!p.empty() && p.back() == '/') p.pop_back();
        if (url.empty() || url.back() != '/') url += '/';
        url += p;
    }
    const std::string query = URLQueryParams.AsURL();
    if (!query.empty()) url += "?" + query;
    if (NivelLog() >= 4) RegistrarLog("  " + url);
    return url;
}

// Called for every exchange, redirects included, so changed proxy or time-out settings apply from
// the next one on.
void TPixCDPSP::ConfigurarHTTP() {
    if (NivelLog() >= 3) RegistrarLog("ConfigurarHTTP");
    ConfigurarProxy();
    ConfigurarTimeOut();
}

void TPixCDPSP::ConfigurarProxy() {
    if (NivelLog() >= 4) RegistrarLog("ConfigurarProxy");
    if (!fpCindraPixCD) return;
    const auto& p = fpCindraPixCD->Proxy();
    fHttp.SetProxy(net::Proxy{p.Host, p.Port, p.User, p.Pass});
}

void TPixCDPSP::ConfigurarTimeOut() {
    if (NivelLog() >= 4) RegistrarLog("ConfigurarTimeOut");
    if (fpCindraPixCD && fpCindraPixCD->TimeOut != 0) fHttp.SetTimeout(fpCindraPixCD->TimeOut);
    // An answer as read is held to the limit of a decompressed one.
    if (fpCindraPixCD) fHttp.SetMaxBodySize(fpCindraPixCD->LimiteDescompactacao);
}

// The encodings offered here are the ones TransmitirHttp looks for when it unpacks the answer, so
// the two lists must change together. The header is appended at each exchange, which is why
// TransmitirHttp restores the saved headers before a redirect.
void TPixCDPSP::ConfigurarHeaders(const std::string& Method, const std::string& AURL) {
    LogOperacao("ConfigurarHeaders", {Method, AURL}, 3);
    fHttp.Headers.push_back("Accept-Encoding: gzip, compress, deflate");
}

void TPixCDPSP::ConfigurarAutenticacao(const std::string& Method, const std::string& EndPoint) {
    LogOperacao("ConfigurarAutenticacao", {Method, EndPoint}, 3);
    if (!fpToken.empty()) fHttp.Headers.insert(fHttp.Headers.begin(), "Authorization:Bearer " + fpToken);
}

void TPixCDPSP::Clear() {
    fHttp.Clear();
    URLQueryParams.Clear();
    fepLoc->Clear();
}

// Empties the request but leaves token and login state alone, so it can run between calls without
// a new login.
void TPixCDPSP::LimparHTTP() {
    if (NivelLog() >= 3) RegistrarLog("LimparHTTP");
    fHttp.Clear();
    URLPathParams.clear();
    URLQueryParams.Clear();
}

// Authentication has to come before the cleaning: a token request made through fHttp would
// otherwise leave its headers and body in the caller's request. Whatever the caller set before
// this call is lost.
void TPixCDPSP::PrepararHTTP() {
    if (NivelLog() >= 3) RegistrarLog("PrepararHTTP");
    VerificarPixCDAtribuido();
    VerificarAutenticacao();
    LimparHTTP();
}

bool TPixCDPSP::AutenticacaoManual() {
    if (!OnAntesAutenticar) return false;
    std::string token;
    rtl::TDateTime validade = 0;
    OnAntesAutenticar(token, validade);
    // The handler must supply both a token and a validity. If either is missing the login counts
    // as not done, the stored token stays untouched and VerificarAutenticacao goes on to
    // Autenticar.
    fpAutenticado = !token.empty() && validade != 0;
    if (fpAutenticado) {
        fpToken = token;
        fpValidadeToken = validade;
        if (NivelLog() >= 2)
            RegistrarLog("Efetuada autenticação manual\r\n - Token: " + MascararSegredo(token) +
                         "\r\n - Validade: " + DataHoraTexto(validade));
    }
    return fpAutenticado;
}

// Tries the cheapest way first: an existing login, then the application's own token, then the
// provider's Autenticar. OnDepoisAutenticar fires only after the last, so an application can keep
// the new token and hand it back later through OnAntesAutenticar.
void TPixCDPSP::VerificarAutenticacao() {
    if (!fpAutenticado && !AutenticacaoManual()) {
        if (NivelLog() >= 3) RegistrarLog("Autenticar");
        Autenticar();
        if (OnDepoisAutenticar) OnDepoisAutenticar(fpToken, fpValidadeToken);
    }
    VerificarValidadeToken();
}

// A validity of 0 means no known expiry, so such a token is not renewed. The check also runs right
// after a login, which catches a token handed in by OnAntesAutenticar that has already expired.
void TPixCDPSP::VerificarValidadeToken() {
    if (fpValidadeToken != 0 &&
        rtl::DateTimeToMilliseconds(rtl::Now()) > rtl::DateTimeToMilliseconds(fpValidadeToken)) {
        if (NivelLog() >= 3) RegistrarLog("RenovarToken");
        RenovarToken();
    }
}

// Goes straight to Autenticar; OnAntesAutenticar is not asked for another token.
void TPixCDPSP::RenovarToken() {
    Autenticar();
    if (OnDepoisAutenticar) OnDepoisAutenticar(fpToken, fpValidadeToken);
}

// For a provider that needs no token request: it only marks the login as done, and
// ConfigurarAutenticacao sends no header while fpToken is empty.
void TPixCDPSP::Autenticar() { fpAutenticado = true; }

// Returns whether an HTTP answer arrived, not whether the call succeeded: a 404 gives true with
// ResultCode 404, a failed connection gives false with 500. Callers have to look at ResultCode as
// well, and handlers may have changed it.
bool TPixCDPSP::AcessarEndPoint(const std::string& AMethod, const std::string& AEndPoint, std::string& RespostaHttp,
                                int& ResultCode) {
    RespostaHttp.clear();
    LogOperacao("AcessarEndPoint", {AMethod, AEndPoint}, 2);
    ConfigurarAutenticacao(AMethod, AEndPoint);
    std::string url = CalcularURLEndPoint(AMethod, AEndPoint);
    std::string method = AMethod;
    if (QuandoAcessarEndPoint) {
        LogOperacao("ChamarEventoQuandoAcessarEndPoint", {AEndPoint, url, method}, 3);
        // Copies taken only to log what the handler altered; the request goes out with the altered
        // values.
        const std::string urlAntes = url, methodAntes = method, corpoAntes = fHttp.Body;
        QuandoAcessarEndPoint(AEndPoint, url, method);
        if (NivelLog() >= 3) {
            if (url != urlAntes) RegistrarLog("  URL modificada: " + urlAntes + " -> " + url);
            if (method != methodAntes) RegistrarLog("  Method modificado: " + methodAntes + " -> " + method);
            if (fHttp.Body != corpoAntes) {
                RegistrarLog("  Body Modificado");
                if (NivelLog() >= 4) RegistrarLog("  Body Original:\r\n" + MascararCorpo(corpoAntes));
            }
        }
    }
    const bool ok = TransmitirHttp(method, url, RespostaHttp, ResultCode);
    if (QuandoReceberRespostaEndPoint) {
        LogOperacao("ChamarEventoQuandoReceberRespostaEndPoint", {AEndPoint, method}, 3);
        const int codeAntes = ResultCode;
        const std::string respostaAntes = RespostaHttp;
        QuandoReceberRespostaEndPoint(AEndPoint, url, method, ResultCode, RespostaHttp);
        if (NivelLog() >= 3) {
            if (ResultCode != codeAntes)
                RegistrarLog("  ResultCode modificado: " + std::to_string(codeAntes) + " -> " +
                             std::to_string(ResultCode));
            if (RespostaHttp != respostaAntes) {
                RegistrarLog("  RespostaHTTP Modificada:");
                if (NivelLog() >= 4) RegistrarLog("  RespostaHttp Original:\r\n" + MascararCorpo(respostaAntes));
            }
        }
    }
    // Logged after the handler, so these lines show the code and the answer the caller really
    // gets.
    if (NivelLog() >= 2) RegistrarLog("  ResultCode:" + std::to_string(ResultCode));
    if (NivelLog() >= 3) RegistrarLog("  RespostaHttp: " + MascararCorpo(RespostaHttp));
    return ok;
}

// One request and its answer, without following redirects. method and url are references, so a
// handler's changes travel back to TransmitirHttp, which takes the request's origin from them.
bool TPixCDPSP::UmaTroca(std::string& method, std::string& url, int& code) {
    ConfigurarHTTP();
    ConfigurarHeaders(method, url);
    if (QuandoTransmitirHttp) {
        LogOperacao("ChamarEventoQuandoTransmitirHttp", {url, method}, 3);
        const std::string urlAntes = url, methodAntes = method;
        // The handler sees the headers complete, and it runs before the HTTPS test, so a URL it
        // puts in is tested as well.
        QuandoTransmitirHttp(url, method, fHttp.Headers, fHttp.Body);
        if (NivelLog() >= 3) {
            if (url != urlAntes) RegistrarLog("  URL modificada: " + urlAntes + " -> " + url);
            if (method != methodAntes) RegistrarLog("  Method modificado: " + methodAntes + " -> " + method);
        }
    }
    // The bank is spoken to over TLS only.
    if (!StartsWithText(url, "https://"))
        DispararExcecao(ECindraPixHttpException("Somente HTTPS é aceito, URL recusada: " + url));
    if (NivelLog() >= 3) {
        RegistrarLog("  Req.Headers:\r\n" + MascararCabecalhos(fHttp.Headers));
        RegistrarLog("  Req.Body:\r\n" + MascararCorpo(fHttp.Body));
    }
    if (!fpCredenciaisTLS.empty()) {
        std::string relatorio;
        for (const auto& line : fpCredenciaisTLS) relatorio += line + "\r\n";
        RegistrarLog("\r\n" + relatorio, 4);
    }

    // Stands until an answer arrives, so a connection that fails is reported as 500 with a false
    // result.
    code = 500;
    bool ok = false;
    std::string erro;
    long erroCodigo = 0;
    try {
        fHttp.Send(method, url);
        code = fHttp.ResultCode;
        // Any HTTP status counts as success here, 4xx and 5xx included. An answer over the size
        // limit is raised instead of being turned into a 500.
        ok = true;
    } catch (const net::BodyTooLarge& e) {
        DispararExcecao(ECindraPixHttpException(std::string("Erro ao ler a resposta: ") + e.what()));
    } catch (const net::Error& e) {
        erro = e.what();
        erroCodigo = e.Code();
        // Keeps the client object in line with code, since PreencherProblemaComHttp takes the
        // status from it.
        fHttp.ResultCode = 500;
    }
    if (NivelLog() >= 2) RegistrarLog("  ResultCode: " + std::to_string(code) + " - " + (ok ? fHttp.ResultString : ""));
    // At level 4 the error text is part of the Sock.LastError line; at levels 2 and 3 a failure
    // gets a line of its own instead.
    if (NivelLog() >= 4) {
        RegistrarLog("  Sock.LastError: " + std::to_string(erroCodigo) + (erro.empty() ? "" : " - " + erro));
        RegistrarLog("  Resp.Headers:\r\n" + Join(fHttp.ResponseHeaders, "\r\n"));
    } else if (!ok && NivelLog() >= 2) {
        RegistrarLog("  " + erro);
    }
    return ok;
}

// Sends a request, follows its redirects and gives back the unpacked body. The component check at
// the top is what allows the size limit to be read from fpCindraPixCD further down.
bool TPixCDPSP::TransmitirHttp(const std::string& AMethod, const std::string& AURL, std::string& RespostaHttp,
                               int& ResultCode) {
    RespostaHttp.clear();
    VerificarPixCDAtribuido();
    LogOperacao("TransmitirHttp", {AMethod, AURL}, 2);

    // Saved before the first exchange, because UmaTroca appends headers and its handler may change
    // headers and body. Each redirect starts again from these copies and runs the same steps and
    // handler on them.
    const THeaderList cabecalhos = fHttp.Headers;
    const std::string corpo = fHttp.Body;
    const std::string tipo = fHttp.MimeType;

    std::string method = AMethod;
    std::string url = AURL;
    bool ok = UmaTroca(method, url, ResultCode);
    // Every request carries credentials (the token, the client certificate,
    // the token request's secret): a redirect is followed only over HTTPS
    // within the origin the request went to, and refused before anything is
    // sent anywhere else.
    const std::optional<net::Origin> origem = OrigemDe(url);
    int redirecionamentos = 0;
    // The count is tested before it is raised, so values 0 to 10 pass and up to 11 redirects are
    // followed. If the next answer is a redirect too, it is returned as the result.
    while (ok && EhRedirecionamento(ResultCode) && redirecionamentos <= 10) {
        ++redirecionamentos;
        if (NivelLog() >= 3) RegistrarLog("  Redirect: " + std::to_string(redirecionamentos));
        std::string location = net::HeaderValue(fHttp.ResponseHeaders, "Location");
        // Drops anything after a semicolon: "/a;x" becomes "/a". Without one, find gives npos and
        // the whole value is kept.
        location = Trim(location.substr(0, location.find(';')));
        try {
            // Relative targets resolve against the URL of the latest exchange, not the first. If
            // resolving throws, url keeps its value and still names the address that gave the
            // answer.
            url = ResolverLocation(url, location);
        } catch (const net::Error& e) {
            // Nowhere to go: the redirect answer is the answer.
            if (NivelLog() >= 2) RegistrarLog("  Location inválida: " + location + " - " + e.what());
            break;
        }
        const std::optional<net::Origin> destino = OrigemDe(url);
        if (!origem || !destino || *destino != *origem || destino->scheme != "https")
            DispararExcecao(ECindraPixHttpException(
                "Redirecionamento recusado: o destino não é HTTPS na mesma origem da requisição: " + url));

        // The Location header has already been read, and ResultCode belongs to the caller, so
        // clearing the client loses nothing the steps below need.
        fHttp.Clear();
        fHttp.Headers = cabecalhos;
        fHttp.Body = corpo;
        fHttp.MimeType = tipo;
        const std::string methodAntes = method;
        // 303 turns whatever method was used into GET, while 301 and 302 do so only for POST. A
        // PUT answered with 302 is repeated as PUT, and 307 keeps the method.
        if (ResultCode == 303) method = "GET";
        if ((ResultCode == 301 || ResultCode == 302) && method == "POST") method = "GET";
        if (method == "GET" && methodAntes != "GET") {
            // A request turned into GET carries no body.
            fHttp.Body.clear();
            fHttp.MimeType.clear();
        }
        ok = UmaTroca(method, url, ResultCode);
    }

    const std::string encoding = net::HeaderValue(fHttp.ResponseHeaders, "Content-Encoding");
    if (ContainsText(encoding, "gzip") || ContainsText(encoding, "compress") || ContainsText(encoding, "deflate")) {
        if (NivelLog() >= 3) RegistrarLog("    Decompress Content");
        try {
            // The limit applies to the unpacked size, so a small answer that expands beyond it is
            // not taken in. Whatever goes wrong here is logged and raised as
            // ECindraPixHttpException.
            RespostaHttp = DescompactarDados(fHttp.ResponseBody, fpCindraPixCD->LimiteDescompactacao);
        } catch (const std::exception& e) {
            DispararExcecao(ECindraPixHttpException(std::string("Erro ao descompactar a resposta: ") + e.what()));
        }
    } else {
        RespostaHttp = fHttp.ResponseBody;
    }
    if (NivelLog() >= 3) RegistrarLog("Resp.Body:\r\n" + MascararCorpo(RespostaHttp));

    // The handler gets the body already unpacked, and its changes to the code and the body are
    // what the caller receives.
    if (QuandoReceberRespostaHttp) {
        LogOperacao("ChamarEventoQuandoReceberRespostaHttp", {url, method}, 3);
        const int codeAntes = ResultCode;
        const std::string respostaAntes = RespostaHttp;
        QuandoReceberRespostaHttp(url, method, fHttp.ResponseHeaders, ResultCode, RespostaHttp);
        if (NivelLog() >= 3) {
            if (ResultCode != codeAntes)
                RegistrarLog("  ResultCode modificado: " + std::to_string(codeAntes) + " -> " +
                             std::to_string(ResultCode));
            if (RespostaHttp != respostaAntes) {
                RegistrarLog("  RespostaHttp Modificada:");
                if (NivelLog() >= 4) RegistrarLog("  RespostaHttp Original:\r\n" + MascararCorpo(respostaAntes));
            }
        }
    }
    return ok;
}

// Fills Problema from an error answer. A 401 drops the login, so the next PrepararHTTP
// authenticates again; the failed request itself is not repeated here. fpRespostaErro has to be
// set before PreencherProblemaComHttp, which reads it.
void TPixCDPSP::TratarRetornoComErro(int ResultCode, const std::string& RespostaHttp, TCindraPIXProblema& Problema) {
    LogOperacao("TratarRetornoComErro", {std::to_string(ResultCode)}, 3);
    if (ResultCode == 401) fpAutenticado = false;
    Problema.Clear();
    fpRespostaErro = RespostaHttp;
    if (!Trim(RespostaHttp).empty()) {
        try {
            Problema.SetAsJSON(RespostaHttp);
        } catch (const std::exception&) {
            Problema.Clear();  // not a problem body: filled from the HTTP answer below
        }
        // A body can parse as JSON and still carry no detail; the gaps are then filled from the
        // HTTP answer and the parsed fields stay.
        if (Problema.detail.empty()) PreencherProblemaComHttp(Problema);
    } else {
        PreencherProblemaComHttp(Problema);
    }
}

// Fills only what is still missing. For a plain-text answer, the status and title come from the
// HTTP client and the raw text becomes the detail.
void TPixCDPSP::PreencherProblemaComHttp(TCindraPIXProblema& Problema) {
    if (Problema.status == 0) Problema.status = fHttp.ResultCode;
    if (Problema.title.empty()) Problema.title = fHttp.ResultString;
    if (Problema.detail.empty()) Problema.detail = fpRespostaErro;
}

}  // namespace pix
