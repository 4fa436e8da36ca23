// Request and renewal of the client certificate with a signing request; the
// stand-in checks the request's signature, digest and subject.
#include <openssl/pem.h>

#include "PixFixture.h"
#include "platform/net/Crypto.h"

using namespace pix;

namespace {

const std::map<std::string, std::string> kSubject = {
    {"CN", "cliente-teste"},
    {"O", "Frigorifico Vorla Ltda"},
    {"OU", "Expedicao"},
    {"L", "Aracatuba"},
    {"ST", "SP"},
    {"C", "BR"},
};

// The subject belongs to the certificate and is not freed apart. The buffer starts zeroed, so a
// certificate without a common name gives an empty string.
std::string CommonName(const std::string& pem) {
    net::Certificate cert = net::LoadCertificate(pem);
    char cn[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert.get()), NID_commonName, cn, sizeof cn);
    return cn;
}

}  // namespace

class PixCertificate : public pixtest::PixFixture {};

TEST_F(PixCertificate, ProductionRequestGoesWithoutTheClientCertificateAndRenewalWithIt) {
    Producao();
    bank.TemporaryTokens = {"temporario-1"};

    const std::string issued = psp.SolicitarCertificado("temporario-1");
    EXPECT_EQ(CommonName(issued), "cliente-teste");
    // ASSERT, because the next line reads element 0. A count of one shows that the temporary token
    // was used as it is.
    ASSERT_EQ(bank.Requests().size(), 1u) << "no token is asked in production";
    const auto request = bank.Requests()[0];
    EXPECT_EQ(request.path, "/seguranca/v1/certificado/solicitacao");
    EXPECT_EQ(request.Header("Authorization"), "Bearer temporario-1");
    EXPECT_EQ(request.Header("Content-Type"), "text/plain");
    EXPECT_FALSE(request.clientCert);

    // Renewal has no temporary token to use, so it first asks for an access token; both requests
    // must present the client certificate.
    const std::string renewed = psp.RenovarCertificado();
    EXPECT_EQ(CommonName(renewed), "cliente-teste");
    const auto token = bank.RequestsTo("/as/token.oauth2");
    ASSERT_EQ(token.size(), 1u);
    EXPECT_TRUE(token[0].clientCert);
    const auto renewal = bank.RequestsTo("/seguranca/v1/certificado/renovacao");
    ASSERT_EQ(renewal.size(), 1u);
    EXPECT_TRUE(renewal[0].clientCert);
    EXPECT_EQ(renewal[0].clientCertCN, "cliente-teste");
    EXPECT_EQ(renewal[0].Header("Authorization"), "Bearer " + bank.LastToken());

    for (const auto& csr : bank.Csrs()) {
        EXPECT_TRUE(csr.signatureValid);
        EXPECT_TRUE(csr.sha512);
        EXPECT_EQ(csr.subject, kSubject);
    }
    // Two signing requests, one for each call. Without this count the loop above would also pass
    // on an empty list.
    EXPECT_EQ(bank.Csrs().size(), 2u);
}

TEST_F(PixCertificate, SandboxUsesTheProviderTokenWhenTheTemporaryOneIsBlank) {
    psp.SetChavePrivada(pixtest::Pki::Get().client.keyPem);
    psp.SetCertificado(pixtest::Pki::Get().client.certPem);

    // A token of blanks counts as none, so the provider fetches its own.
    EXPECT_FALSE(psp.SolicitarCertificado("   ").empty());
    EXPECT_FALSE(psp.RenovarCertificado().empty());
    const auto requests = bank.Requests();
    // Three requests for two calls: the token is fetched once and used again for the renewal.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "/api/jwt");
    EXPECT_EQ(requests[1].path, "/sandboxapi/seguranca/v1/certificado/solicitacao");
    EXPECT_EQ(requests[2].path, "/sandboxapi/seguranca/v1/certificado/renovacao");
    // A key and a certificate are set, yet none of the sandbox requests presents them.
    for (const auto& r : requests) EXPECT_FALSE(r.clientCert) << r.path;
    EXPECT_EQ(requests[1].Header("Authorization"), "Bearer " + bank.LastToken());
    EXPECT_EQ(requests[2].Header("Authorization"), "Bearer " + bank.LastToken());
    ASSERT_EQ(bank.Csrs().size(), 2u);
    EXPECT_EQ(bank.Csrs()[0].subject, kSubject);

    // A refused request raises with the status, method and URL.
    bank.RevokeTokens();
    // The provider still holds the token it used before, which the bank now answers with 401.
    try {
        psp.SolicitarCertificado("");
        ADD_FAILURE();
    } catch (const ECindraPixHttpException& e) {
        EXPECT_EQ(e.Message(), "Erro HTTP: 401, Metodo: POST, URL: " + bank.Url() +
                                   "/sandboxapi/seguranca/v1/certificado/solicitacao");
    }
}

// Differs from the first production test in that even the first request, with the temporary token,
// presents the certificate.
TEST_F(PixCertificate, APfxGoesWithEveryRequest) {
    const auto& pki = pixtest::Pki::Get();
    pixcd.Ambiente = ambProducao;
    psp.SetPFX(testpki::Authority::Pfx(pki.client, "senha-pfx"));
    psp.SetSenhaPFX("senha-pfx");
    psp.SetArquivoChavePrivada(pki.client.keyFile);
    bank.TemporaryTokens = {"temporario-1"};

    psp.SolicitarCertificado("temporario-1");
    psp.RenovarCertificado();
    const auto requests = bank.Requests();
    // The certificate request, the access token and the renewal.
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& r : requests) {
        EXPECT_TRUE(r.clientCert) << r.path;
        EXPECT_EQ(r.clientCertCN, "cliente-teste");
    }
}

TEST_F(PixCertificate, TheCredentialsEventSuppliesAMissingKey) {
    std::vector<TCindraOpenSSLCredential> asked;
    psp.QuandoNecessitarCredenciais = [&](TCindraOpenSSLCredential tipo, std::string& resposta) {
        asked.push_back(tipo);
        resposta = pixtest::Pki::Get().client.keyPem;
    };
    const std::string pem = psp.GerarCertificadoCSR();
    // The event is raised once and for the private key alone, so nothing else is asked for on the
    // way.
    EXPECT_EQ(asked, std::vector<TCindraOpenSSLCredential>{crePrivKey});

    // The BIO reads pem's memory without copying it, so pem has to outlive it.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509_REQ* req = PEM_read_bio_X509_REQ(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ASSERT_NE(req, nullptr);
    // Signed with the client's key.
    EXPECT_EQ(X509_REQ_verify(req, pixtest::Pki::Get().client.key.get()), 1);
    X509_REQ_free(req);
}

TEST_F(PixCertificate, MissingDataForTheSigningRequestIsNamed) {
    struct Case {
        std::function<void()> clear;
        const char* property;
    };
    const Case cases[] = {
        {[&] { psp.SetClientID(" "); }, "ClientID"},
        {[&] { pixcd.Recebedor().SetNome(""); }, "CindraPixCD.Recebedor.Nome"},
        {[&] { pixcd.Recebedor().SetCidade(""); }, "CindraPixCD.Recebedor.Cidade"},
        {[&] { pixcd.Recebedor().SetUF(""); }, "CindraPixCD.Recebedor.UF"},
        {[&] { pixcd.DadosAutomacao().NomeAplicacao = "  "; }, "CindraPixCD.DadosAutomacao.NomeAplicacao"},
    };
    // Counts across all cases, so it must not be reset inside the loop.
    int keyLoads = 0;
    psp.QuandoNecessitarCredenciais = [&](TCindraOpenSSLCredential, std::string& resposta) {
        ++keyLoads;
        resposta = pixtest::Pki::Get().client.keyPem;
    };
    for (const auto& c : cases) {
        // Filled in again before each case, so that a property emptied by the case before is not
        // the one reported.
        SetUp();
        psp.SetClientID(bank.ClientId);
        c.clear();
        try {
            psp.GerarCertificadoCSR();
            ADD_FAILURE() << c.property;
        } catch (const ECindraPSPException& e) {
            EXPECT_EQ(e.Message(), std::string("Propriedade ") + c.property + " não atribuida");
        }
    }
    // One load for each of the five cases, though each of them fails for missing data: the key
    // comes first.
    EXPECT_EQ(keyLoads, 5) << "the key is loaded before the data is checked";
    EXPECT_TRUE(bank.Requests().empty());
}
