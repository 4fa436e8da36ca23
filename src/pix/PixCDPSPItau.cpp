/*
 * Serves one bank's side of the PIX client by choosing URLs for the environment, logging in with
 * client credentials and obtaining or renewing the client certificate. Autenticar,
 * SolicitarCertificado and RenovarCertificado all fill the shared Http() object with a body and
 * type, then go through Postar, which raises unless the status is 200. Outside production the two
 * certificate calls first make sure of a login, and that login uses the same Http(), so their own
 * request is built after it. The remaining overrides add to what the base class does for headers,
 * query, log secrets and certificate use.
 */
#include "pix/PixCDPSPItau.h"

#include <filesystem>

#include "pix/RespostaToken.h"
#include "platform/net/Crypto.h"

namespace pix {

TPixCDPSPItau::TPixCDPSPItau() = default;

// With no component linked this is false, so the URL methods below fall back to the portal.
bool TPixCDPSPItau::Producao() const { return CindraPixCD() && CindraPixCD()->Ambiente == ambProducao; }

std::string TPixCDPSPItau::ObterURLAmbiente(TCindraPixCDAmbienteLoc Ambiente) {
    if (Ambiente == ambProducao) return Hosts.PixProducao + "/pix_recebimentos/v2";
    return Hosts.Portal + "/sandboxapi/pix_recebimentos_ext_v2/v2";
}

std::string TPixCDPSPItau::URLToken() const {
    return Producao() ? Hosts.SegurancaProducao + "/as/token.oauth2" : Hosts.Portal + "/api/jwt";
}

std::string TPixCDPSPItau::URLSolicitacao() const {
    return Producao() ? Hosts.SegurancaProducao + "/seguranca/v1/certificado/solicitacao"
                      : Hosts.Portal + "/sandboxapi/seguranca/v1/certificado/solicitacao";
}

std::string TPixCDPSPItau::URLRenovacao() const {
    return Producao() ? Hosts.SegurancaProducao + "/seguranca/v1/certificado/renovacao"
                      : Hosts.Portal + "/sandboxapi/seguranca/v1/certificado/renovacao";
}

// A blank xCorrelationID gives each request a new GUID; a set one is repeated on every request
// until the caller changes it.
void TPixCDPSPItau::ConfigurarHeaders(const std::string& Method, const std::string& AURL) {
    TCindraPSPCertificate::ConfigurarHeaders(Method, AURL);
    std::string id = Trim(xCorrelationID);
    if (id.empty()) id = NovoGUID();
    if (!id.empty()) Http().Headers.push_back("x-correlationID: " + id);
    // The token also travels in a header of its own, but just in ambTeste and once a login has
    // stored one.
    if (CindraPixCD() && CindraPixCD()->Ambiente == ambTeste && !fpToken.empty())
        Http().Headers.push_back("x-sandbox-token: " + fpToken);
}

void TPixCDPSPItau::ConfigurarParametrosConsulta(const std::string& Method, const std::string& EndPoint) {
    TCindraPSPCertificate::ConfigurarParametrosConsulta(Method, EndPoint);
    if (!SandboxStatusCode.empty()) URLQueryParams.SetValue("status_code", SandboxStatusCode);
}

// fTokenTemporario is filled while SolicitarCertificado sends its request, so the temporary bearer
// is covered as well as the base class's secrets.
std::vector<std::string> TPixCDPSPItau::Segredos() const {
    std::vector<std::string> segredos = TCindraPSPCertificate::Segredos();
    segredos.push_back(fTokenTemporario);
    return segredos;
}

// The certificate request is how the certificate is first obtained, so it cannot depend on
// presenting one. The renewal URL has no "/solicitacao" in it and still uses the certificate in
// production.
bool TPixCDPSPItau::UsarCertificado(const std::string& Method, const std::string& AURL) {
    return TCindraPSPCertificate::UsarCertificado(Method, AURL) && Producao() &&
           AURL.find("/solicitacao") == std::string::npos;
}

bool TPixCDPSPItau::UsarChavePrivada(const std::string& Method, const std::string& AURL) {
    return TCindraPSPCertificate::UsarChavePrivada(Method, AURL) && Producao() &&
           AURL.find("/solicitacao") == std::string::npos;
}

// The token fields are assigned after both checks, so a refused login or a blank token raises and
// leaves the earlier token and validity as they were.
void TPixCDPSPItau::Autenticar() {
    VerificarPixCDAtribuido();
    LimparHTTP();
    const std::string url = URLToken();
    TCindraQueryParams form;
    form.Lines = {"grant_type=client_credentials", "client_id=" + ClientID(), "client_secret=" + ClientSecret()};
    Http().Body = form.AsURL();
    Http().MimeType = "application/x-www-form-urlencoded";

    const TRespostaToken lida = LerRespostaToken(Postar(url));
    if (Trim(lida.access_token).empty()) DispararExcecao(ECindraPixHttpException("Erro de Autenticação"));

    fpToken = lida.access_token;
    fpRefreshToken = lida.refresh_token;
    // The validity is counted from the moment the answer has been read.
    fpValidadeToken = lida.Validade(rtl::Now());
    fpAutenticado = true;
}

// The key comes from the first source that applies: an existing file, then the key held in memory,
// then the callback. A file that exists wins even if the other two are set.
std::string TPixCDPSPItau::GerarCertificadoCSR() {
    VerificarPixCDAtribuido();
    net::PrivateKey chave;
    if (!ArquivoChavePrivada().empty() && std::filesystem::exists(ArquivoChavePrivada())) {
        chave = net::LoadPrivateKeyFile(ArquivoChavePrivada());
    } else if (!ChavePrivada().empty()) {
        chave = net::LoadPrivateKey(ChavePrivada());
    } else if (QuandoNecessitarCredenciais) {
        std::string resposta;
        QuandoNecessitarCredenciais(crePrivKey, resposta);
        if (!Trim(resposta).empty()) chave = net::LoadCredentials(resposta).Key;
    }

    auto* pix = CindraPixCD();
    // Each value is paired with the property path quoted in the error. The first blank one in this
    // order is reported, so with both ClientID and UF blank the message names ClientID.
    const std::pair<std::string, const char*> exigidos[] = {
        {ClientID(), "ClientID"},
        {pix->Recebedor().Nome(), "CindraPixCD.Recebedor.Nome"},
        {pix->Recebedor().Cidade(), "CindraPixCD.Recebedor.Cidade"},
        {pix->Recebedor().UF(), "CindraPixCD.Recebedor.UF"},
        {pix->DadosAutomacao().NomeAplicacao, "CindraPixCD.DadosAutomacao.NomeAplicacao"},
    };
    for (const auto& [valor, nome] : exigidos)
        if (Trim(valor).empty()) throw ECindraPSPException(std::string("Propriedade ") + nome + " não atribuida");

    net::CsrSubject subject;
    subject.CommonName = ClientID();
    subject.Organization = pix->Recebedor().Nome();
    subject.OrganizationalUnit = pix->DadosAutomacao().NomeAplicacao;
    subject.Locality = pix->Recebedor().Cidade();
    subject.State = pix->Recebedor().UF();
    subject.Country = "BR";
    return net::MakeCsr(chave.get(), subject, net::Digest::SHA512);
}

// The caller must have set the headers already; this adds the body and its type and sends.
std::string TPixCDPSPItau::EnviarPedidoCertificado(const std::string& url, const std::string& csr) {
    Http().Body = csr;
    Http().MimeType = "text/plain";
    return Postar(url);
}

std::string TPixCDPSPItau::Postar(const std::string& url) {
    std::string resposta;
    // Starting at 0 makes an exchange that never sets a status raise too. A 201 or 204 also counts
    // as an error here.
    int code = 0;
    TransmitirHttp("POST", url, resposta, code);
    if (code != 200)
        DispararExcecao(ECindraPixHttpException("Erro HTTP: " + std::to_string(code) + ", Metodo: POST, URL: " + url));
    return resposta;
}

std::string TPixCDPSPItau::SolicitarCertificado(const std::string& TokenTemporario) {
    VerificarPixCDAtribuido();
    if (!Producao()) VerificarAutenticacao();  // the sandbox wants a token
    const std::string url = URLSolicitacao();
    // Built before the request state is cleared, so a missing property raises before anything is
    // sent.
    const std::string csr = GerarCertificadoCSR();
    LimparHTTP();
    // A temporary token given by the caller wins over the stored one. If both are blank, the
    // request goes without an Authorization header.
    const std::string bearer = Trim(TokenTemporario).empty() ? fpToken : Trim(TokenTemporario);
    if (!bearer.empty()) Http().Headers.insert(Http().Headers.begin(), "Authorization:Bearer " + bearer);
    // The destructor empties the field on every way out, including the exception Postar raises, so
    // the temporary token does not outlive the call.
    struct Esquecer {
        std::string& token;
        ~Esquecer() { token.clear(); }
    } esquecer{fTokenTemporario};
    fTokenTemporario = Trim(TokenTemporario);
    return EnviarPedidoCertificado(url, csr);
}

// Unlike the first request, the renewal takes its authorization from ConfigurarAutenticacao and
// not from a caller's token. That call follows LimparHTTP and PrepararHTTP so that it works on a
// fresh request.
std::string TPixCDPSPItau::RenovarCertificado() {
    VerificarPixCDAtribuido();
    if (!Producao()) VerificarAutenticacao();
    const std::string url = URLRenovacao();
    const std::string csr = GerarCertificadoCSR();
    LimparHTTP();
    PrepararHTTP();
    ConfigurarAutenticacao("POST", "/renovacao");
    return EnviarPedidoCertificado(url, csr);
}

}  // namespace pix
