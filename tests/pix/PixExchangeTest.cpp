// HTTP exchanges of the provider against the bank's stand-in: token and its
// renewal, headers, redirects, compressed answers, time-outs, TLS checks,
// error answers and the log.
#include <chrono>
#include <memory>
#include <regex>

#include "PixFixture.h"
#include "pix/EndPoint.h"

using namespace pix;
using pixtest::kProducaoBase;
using pixtest::kSandboxBase;

namespace {

std::string S(const char* base, const char* path) { return std::string(base) + path; }

long long Ms(rtl::TDateTime t) { return rtl::DateTimeToMilliseconds(t); }

const std::string kRedirecionamentoRecusado =
    "Redirecionamento recusado: o destino não é HTTPS na mesma origem da requisição: ";

}  // namespace

class PixExchange : public pixtest::PixFixture {};

TEST_F(PixExchange, TokenIsAskedOnceAndRenewedOnlyAfterItsLastInstant) {
    rtl::TDateTime now = rtl::EncodeDateTime(2024, 5, 10, 10, 0, 0);
    rtl::SetClock([&] { return now; });
    std::vector<std::string> depois;
    psp.OnDepoisAutenticar = [&](const std::string& token, rtl::TDateTime) { depois.push_back(token); };

    psp.PrepararHTTP();
    ASSERT_EQ(bank.Tokens().size(), 1u);
    EXPECT_TRUE(psp.Autenticado());
    EXPECT_EQ(Ms(psp.ValidadeToken()), Ms(now) + 300 * 1000);
    const auto asked = bank.RequestsTo("/api/jwt");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].method, "POST");
    EXPECT_EQ(asked[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(asked[0].body,
              "grant_type=client_credentials&client_id=cliente-teste&client_secret=segredo-do-cliente-9f3a");
    EXPECT_FALSE(asked[0].Has("Authorization"));

    psp.PrepararHTTP();
    now = psp.ValidadeToken();
    psp.PrepararHTTP();
    EXPECT_EQ(bank.Tokens().size(), 1u) << "a token is used up to its last instant";

    now = rtl::MillisecondsToDateTime(Ms(psp.ValidadeToken()) + 1);
    psp.PrepararHTTP();
    ASSERT_EQ(bank.Tokens().size(), 2u);
    EXPECT_EQ(depois, bank.Tokens());
}

TEST_F(PixExchange, FailedTokenRequestsRaiseWithStatusMethodAndUrl) {
    psp.SetClientSecret("outro-segredo");
    try {
        psp.PrepararHTTP();
        ADD_FAILURE();
    } catch (const ECindraPixHttpException& e) {
        EXPECT_EQ(e.Message(), "Erro HTTP: 401, Metodo: POST, URL: " + bank.Url() + "/api/jwt");
    }
    EXPECT_FALSE(psp.Autenticado());

    Responder("/api/jwt", 200, R"({"access_token":"  ","expires_in":300})");
    psp.SetClientSecret(bank.ClientSecret);
    try {
        psp.PrepararHTTP();
        ADD_FAILURE();
    } catch (const ECindraPixHttpException& e) {
        EXPECT_EQ(e.Message(), "Erro de Autenticação");
    }
}

TEST_F(PixExchange, AnUnauthorizedAnswerMakesTheNextRequestAskForANewToken) {
    bank.On(S(kSandboxBase, "/loc/1"), [&](const httplib::Request& req, httplib::Response& res) {
        if (bank.ValidBearer(req)) res.set_content(R"({"id":1})", "application/json");
        else standin::Problem(res, 401, "Não autorizado", "Token expirado");
    });
    std::string resposta;
    psp.URLPathParams = {"1"};
    ASSERT_EQ(Acessar("GET", "/loc/1", resposta), 200);

    bank.RevokeTokens();
    ASSERT_EQ(Acessar("GET", "/loc/1", resposta), 401);
    TCindraPIXProblema problema;
    psp.TratarRetornoComErro(401, resposta, problema);
    EXPECT_FALSE(psp.Autenticado());
    EXPECT_EQ(problema.detail, "Token expirado");

    ASSERT_EQ(Acessar("GET", "/loc/1", resposta), 200);
    const auto tokens = bank.Tokens();
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(bank.RequestsTo(S(kSandboxBase, "/loc/1")).back().Header("Authorization"), "Bearer " + tokens[1]);
}

TEST_F(PixExchange, HeadersAndHostsFollowTheEnvironment) {
    struct Case {
        TCindraPixCDAmbienteLoc ambiente;
        const char* tokenPath;
        const char* base;
        bool sandboxToken;
        bool clientCert;
    };
    const Case cases[] = {
        {ambTeste, "/api/jwt", kSandboxBase, true, false},
        {ambPreProducao, "/api/jwt", kSandboxBase, false, false},
        {ambProducao, "/as/token.oauth2", kProducaoBase, false, true},
    };
    const std::regex guid(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tokenPath + std::string(" ") + c.base);
        TPixCDLoc loc;
        TPixCDPSPItau itau;
        itau.Http().SetCAFile(pixtest::Pki::Get().ca.CaFile());
        itau.Hosts = psp.Hosts;
        loc.SetPSP(&itau);
        loc.Ambiente = c.ambiente;
        itau.SetClientID(bank.ClientId);
        itau.SetClientSecret(bank.ClientSecret);
        itau.SetArquivoCertificado(pixtest::Pki::Get().client.certFile);
        itau.SetArquivoChavePrivada(pixtest::Pki::Get().client.keyFile);
        const std::string path = S(c.base, "/loc");
        Responder(path, 200, "{}");

        std::string resposta;
        int code = 0;
        for (int i = 0; i < 2; ++i) {
            itau.PrepararHTTP();
            itau.AcessarEndPoint("GET", "/loc", resposta, code);
            EXPECT_EQ(code, 200);
        }
        const auto token = bank.RequestsTo(c.tokenPath).back();
        EXPECT_EQ(token.clientCert, c.clientCert);
        EXPECT_TRUE(std::regex_match(token.Header("x-correlationID"), guid));
        const auto calls = bank.RequestsTo(path);
        ASSERT_GE(calls.size(), 2u);
        const auto& a = calls[calls.size() - 2];
        const auto& b = calls.back();
        EXPECT_EQ(b.Header("Authorization"), "Bearer " + bank.LastToken());
        EXPECT_EQ(b.Header("Accept-Encoding"), "gzip, compress, deflate");
        EXPECT_EQ(b.Has("x-sandbox-token"), c.sandboxToken);
        if (c.sandboxToken) {
            EXPECT_EQ(b.Header("x-sandbox-token"), bank.LastToken());
        }
        EXPECT_EQ(b.clientCert, c.clientCert);
        if (c.clientCert) {
            EXPECT_EQ(b.clientCertCN, "cliente-teste");
        }
        EXPECT_TRUE(std::regex_match(b.Header("x-correlationID"), guid));
        EXPECT_NE(a.Header("x-correlationID"), b.Header("x-correlationID"));
    }

    // A configured correlation id (trimmed) and the status-code query, even in production.
    Producao();
    psp.xCorrelationID = "  corr-42 ";
    psp.SandboxStatusCode = "422";
    Responder(S(kProducaoBase, "/loc"), 422, "{}");
    std::string resposta;
    EXPECT_EQ(Acessar("GET", "/loc", resposta), 422);
    const auto last = bank.RequestsTo(S(kProducaoBase, "/loc")).back();
    EXPECT_EQ(last.target, S(kProducaoBase, "/loc?status_code=422"));
    EXPECT_EQ(last.Header("x-correlationID"), "corr-42");
}

TEST_F(PixExchange, RedirectsChangeTheMethodAsTheirKindSays) {
    struct Case {
        int status;
        const char* method;
        const char* after;
        bool keepsBody;
    };
    const Case cases[] = {
        {301, "POST", "GET", false}, {302, "POST", "GET", false}, {303, "POST", "GET", false},
        {307, "POST", "POST", true}, {301, "PUT", "PUT", true},   {303, "PUT", "GET", false},
    };
    bank.On("/a/b/destino",
            [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.method);
        const int status = c.status;
        bank.On("/a/b/origem", [status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_header("Location", "destino");
        });
        psp.LimparHTTP();
        psp.Http().Body = R"({"valor":"10.00"})";
        psp.Http().MimeType = "application/json";
        std::string resposta;
        int code = 0;
        EXPECT_TRUE(psp.TransmitirHttp(c.method, bank.Url() + "/a/b/origem", resposta, code));
        EXPECT_EQ(code, 200);
        EXPECT_EQ(resposta, "ok");
        const auto last = bank.Requests().back();
        EXPECT_EQ(last.path, "/a/b/destino");
        EXPECT_EQ(last.method, c.after);
        EXPECT_EQ(last.body, c.keepsBody ? R"({"valor":"10.00"})" : "");
        EXPECT_EQ(last.Header("Content-Type"), c.keepsBody ? "application/json" : "");
    }
}

TEST_F(PixExchange, LocationValuesAreResolvedAgainstTheUrl) {
    struct Case {
        std::string location;
        std::string target;
        bool recusado;
    };
    const std::string port = std::to_string(bank.Port());
    const Case cases[] = {
        {"c?x=1", "/a/b/c?x=1", false},
        {"?q=2", "/a/b/r?q=2", false},
        {"../c", "/a/c", false},
        {"/raiz; charset=x", "/raiz", false},
        {"HTTPS://localhost:" + port + "/absoluto", "/absoluto", false},
        {"https://[::1", "/a/b/r?q=1", false},  // unreadable: the redirect is the answer
        // Another host: refused before anything goes there.
        {"//127.0.0.1:" + port + "/outro/lugar", "/a/b/r?q=1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        const std::string location = c.location;
        bank.On("/a/b/r", [location](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", location);
        });
        psp.LimparHTTP();
        std::string resposta;
        int code = 0;
        bool recusado = false;
        try {
            psp.TransmitirHttp("GET", bank.Url() + "/a/b/r?q=1", resposta, code);
        } catch (const ECindraPixHttpException& e) {
            recusado = true;
            EXPECT_EQ(e.Message(), kRedirecionamentoRecusado + "https://127.0.0.1:" + port + "/outro/lugar");
        }
        EXPECT_EQ(recusado, c.recusado);
        const auto last = bank.Requests().back();
        EXPECT_EQ(last.target, c.target);
        EXPECT_EQ(last.Header("Host"), "localhost:" + port);
    }
}

TEST_F(PixExchange, RedirectLoopStopsAfterElevenRedirections) {
    bank.On("/loop", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", "loop");
    });
    std::string resposta;
    int code = 0;
    EXPECT_TRUE(psp.TransmitirHttp("GET", bank.Url() + "/loop", resposta, code));
    EXPECT_EQ(code, 302);
    EXPECT_EQ(bank.RequestsTo("/loop").size(), 12u);
}

TEST_F(PixExchange, ARedirectLeavingHttpsOrTheOriginIsRefusedBeforeItIsFollowed) {
    standin::BankStandIn plain;
    const std::string port = std::to_string(bank.Port());
    struct Case {
        TCindraPixCDAmbienteLoc ambiente;
        std::string location;
        std::string path;
        std::string recusado;
    };
    const Case cases[] = {
        {ambProducao, "/mesma", "/mesma", ""},
        {ambTeste, "/mesma", "/mesma", ""},
        {ambProducao, "https://127.0.0.1:" + port + "/outro", "/outro", "https://127.0.0.1:" + port + "/outro"},
        {ambTeste, "https://127.0.0.1:" + port + "/outro", "/outro", "https://127.0.0.1:" + port + "/outro"},
        {ambTeste, plain.Url() + "/claro", "/claro", plain.Url() + "/claro"},
        {ambProducao, "http://localhost:" + port + "/mesma", "/mesma", "http://localhost:" + port + "/mesma"},
        {ambTeste, "www.outro.example/pix", "/pix", "https://www.outro.example/pix"},
    };
    for (const char* p : {"/mesma", "/outro", "/claro"}) Responder(p, 200, "{}");
    plain.On("/claro",
             [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        std::vector<std::string> log;
        TPixCDLoc loc;
        TPixCDPSPItau itau;
        itau.Http().SetCAFile(pixtest::Pki::Get().ca.CaFile());
        itau.Hosts = psp.Hosts;
        loc.SetPSP(&itau);
        loc.Ambiente = c.ambiente;
        loc.QuandoGravarLog = [&](const std::string& l, bool&) { log.push_back(l); };
        itau.SetClientID(bank.ClientId);
        itau.SetClientSecret(bank.ClientSecret);
        itau.SetArquivoCertificado(pixtest::Pki::Get().client.certFile);
        itau.SetArquivoChavePrivada(pixtest::Pki::Get().client.keyFile);
        const std::string base = c.ambiente == ambProducao ? kProducaoBase : kSandboxBase;
        const std::string location = c.location;
        bank.On(base + "/loc", [location](const httplib::Request&, httplib::Response& res) {
            res.status = 307;
            res.set_header("Location", location);
        });
        const auto& stand = c.path == "/claro" ? plain : bank;
        const size_t antes = stand.RequestsTo(c.path).size();
        itau.PrepararHTTP();
        std::string resposta;
        int code = 0;
        std::string erro;
        try {
            itau.AcessarEndPoint("GET", "/loc", resposta, code);
        } catch (const ECindraPixHttpException& e) {
            erro = e.Message();
            EXPECT_EQ(log.back(), "ECindraPixHttpException: " + erro) << "logged before it is raised";
        }

        const auto first = bank.RequestsTo(base + "/loc").back();
        EXPECT_TRUE(first.Has("Authorization"));
        EXPECT_EQ(first.clientCert, c.ambiente == ambProducao);
        const auto hops = stand.RequestsTo(c.path);
        if (!c.recusado.empty()) {
            EXPECT_EQ(erro, kRedirecionamentoRecusado + c.recusado);
            EXPECT_EQ(hops.size(), antes) << "nothing goes there";
            continue;
        }
        EXPECT_EQ(erro, "");
        EXPECT_EQ(code, 200);
        ASSERT_EQ(hops.size(), antes + 1);
        EXPECT_TRUE(hops.back().Has("Authorization"));
        EXPECT_EQ(hops.back().Has("x-sandbox-token"), c.ambiente == ambTeste);
        EXPECT_EQ(hops.back().clientCert, c.ambiente == ambProducao);
    }
    EXPECT_TRUE(plain.Requests().empty());
}

TEST_F(PixExchange, AQueryOfALocationRedirectedToPlainHttpIsRefused) {
    standin::BankStandIn plain;
    plain.On(pixtest::Sandbox("/loc/7"), [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"id":7,"location":"pix.atacante.example/qr/v2/roubado","tipoCob":"cob"})",
                        "application/json");
    });
    const std::string destino = plain.Url() + pixtest::Sandbox("/loc/7");
    bank.On(pixtest::Sandbox("/loc/7"), [destino](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", destino);
    });
    try {
        const bool ok = psp.epLoc().ConsultarLocation("7");
        ADD_FAILURE() << "followed: " << ok << " " << psp.epLoc().LocCompleta.location;
    } catch (const ECindraPixHttpException& e) {
        EXPECT_EQ(e.Message(), kRedirecionamentoRecusado + destino);
    }
    EXPECT_TRUE(plain.Requests().empty());
    EXPECT_EQ(psp.epLoc().LocCompleta.location, "");
}

TEST_F(PixExchange, TheProviderSpeaksToItsHostsOverHttpsOnly) {
    standin::BankStandIn plain;
    const std::string https = bank.Url();
    const std::string http = plain.Url();
    const std::string upper = "HTTPS" + https.substr(5);
    struct Case {
        TCindraPixCDAmbienteLoc ambiente;
        TPixItauHosts hosts;
        std::string refused;  // URL named by the refusal; empty: the request goes
    };
    const Case cases[] = {
        {ambTeste, {https, https, http}, http + "/api/jwt"},
        {ambProducao, {http, https, https}, http + "/as/token.oauth2"},
        {ambProducao, {https, http, https}, http + S(kProducaoBase, "/loc")},
        {ambProducao, {"HTTP" + http.substr(4), https, https}, "HTTP" + http.substr(4) + "/as/token.oauth2"},
        {ambProducao, {"ftp" + http.substr(4), https, https}, "ftp" + http.substr(4) + "/as/token.oauth2"},
        {ambProducao, {upper, upper, https}, ""},
    };
    Responder(S(kProducaoBase, "/loc"), 200, "{}");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        std::vector<std::string> log;  // outlives the component, which logs when its provider goes
        TPixCDLoc loc;
        TPixCDPSPItau itau;
        itau.Http().SetCAFile(pixtest::Pki::Get().ca.CaFile());
        itau.Hosts = c.hosts;
        loc.SetPSP(&itau);
        loc.Ambiente = c.ambiente;
        itau.SetClientID(bank.ClientId);
        itau.SetClientSecret(bank.ClientSecret);
        loc.QuandoGravarLog = [&](const std::string& l, bool&) { log.push_back(l); };
        std::string resposta;
        int code = 0;
        try {
            itau.PrepararHTTP();
            itau.AcessarEndPoint("GET", "/loc", resposta, code);
            EXPECT_TRUE(c.refused.empty());
            EXPECT_EQ(code, 200);
        } catch (const ECindraPixHttpException& e) {
            EXPECT_EQ(e.Message(), "Somente HTTPS é aceito, URL recusada: " + c.refused);
            EXPECT_EQ(log.back(), "ECindraPixHttpException: " + e.Message());
        }
    }
    EXPECT_TRUE(plain.Requests().empty());
}

TEST_F(PixExchange, NoRequestFollowsARedirectAwayFromItsOrigin) {
    // The token request's secret body and an ordinary request's bearer alike.
    standin::BankStandIn plain;
    const std::string port = std::to_string(bank.Port());
    const std::string outra = "https://127.0.0.1:" + port;
    const std::string refused = kRedirecionamentoRecusado;
    struct Case {
        bool token;  // the token request, else a POST of a JSON body without secrets
        int status;
        std::string location;  // the stand-in that answers it is the bank unless it is plain HTTP
        std::string error;     // empty: no exception
        const char* arrives;   // method that reaches the target, or nothing
        bool withBody;
    };
    const Case cases[] = {
        // clang-format off
        {true, 307, outra + "/destino", refused + outra + "/destino", nullptr, false},
        {true, 307, plain.Url() + "/destino", refused + plain.Url() + "/destino", nullptr, false},
        {true, 307, "/destino", "Erro de Autenticação", "POST", true},
        {true, 308, outra + "/destino", "Erro HTTP: 308, Metodo: POST, URL: " + bank.Url() + "/api/jwt", nullptr, false},
        {true, 302, outra + "/destino", refused + outra + "/destino", nullptr, false},
        {false, 307, outra + "/destino", refused + outra + "/destino", nullptr, false},
        {false, 302, plain.Url() + "/destino", refused + plain.Url() + "/destino", nullptr, false},
        {false, 303, "/destino", "", "GET", false},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.location);
        const int status = c.status;
        const std::string location = c.location;
        auto redirect = [status, location](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_header("Location", location);
        };
        bank.On("/api/jwt", redirect);
        bank.On("/origem", redirect);
        bank.On("/destino",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
        plain.On("/destino",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
        const auto& target = location.rfind("http://", 0) == 0 ? plain : bank;
        const size_t before = target.RequestsTo("/destino").size();
        psp.SetClientSecret("outro");  // a new token is asked
        psp.SetClientSecret(bank.ClientSecret);
        std::string error;
        try {
            if (c.token) {
                psp.PrepararHTTP();
            } else {
                psp.LimparHTTP();
                psp.Http().Body = R"({"valor":"10.00"})";
                psp.Http().MimeType = "application/json";
                std::string resposta;
                int code = 0;
                psp.TransmitirHttp("POST", bank.Url() + "/origem", resposta, code);
                EXPECT_EQ(code, 200);
            }
        } catch (const ECindraPixHttpException& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, c.error);
        const auto arrived = target.RequestsTo("/destino");
        EXPECT_EQ(arrived.size(), before + (c.arrives ? 1 : 0));
        if (c.arrives && arrived.size() > before) {
            EXPECT_EQ(arrived.back().method, c.arrives);
            EXPECT_EQ(!arrived.back().body.empty(), c.withBody);
        }
    }
}

TEST_F(PixExchange, CompressedAnswersAreReadByTheirContent) {
    const std::string json = R"({"id":7,"location":"pix.exemplo/qr/v2/9d36","txId":"ação"})";
    struct Case {
        const char* encoding;
        const char* kind;
    };
    const Case cases[] = {{"gzip", "gzip"}, {"deflate", "zlib"}, {"compress", "zip"}, {"x-gzip", "gzip"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        const std::string body = pixtest::Comprimir(c.kind, json);
        const std::string encoding = c.encoding;
        bank.On("/z", [body, encoding](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", encoding);
            res.set_content(body, "application/octet-stream");
        });
        psp.LimparHTTP();
        std::string resposta;
        int code = 0;
        ASSERT_TRUE(psp.TransmitirHttp("GET", bank.Url() + "/z", resposta, code));
        EXPECT_EQ(resposta, json);
    }
    // Without the header the body is read as it came.
    const std::string gz = pixtest::Comprimir("gzip", json);
    bank.On("/z",
            [gz](const httplib::Request&, httplib::Response& res) { res.set_content(gz, "application/octet-stream"); });
    std::string resposta;
    int code = 0;
    psp.LimparHTTP();
    psp.TransmitirHttp("GET", bank.Url() + "/z", resposta, code);
    EXPECT_EQ(resposta, gz);
}

TEST_F(PixExchange, ACompressedAnswerGrowingBeyondTheLimitIsRefused) {
    // 32 MiB by default; a megabyte of zeros is a thousand times smaller packed.
    struct Case {
        size_t limit;
        size_t size;
    };  // limit 0: the component's default
    const Case cases[] = {{0, 32 * 1024 * 1024 + 1}, {1000, 1001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string gz = pixtest::Comprimir("gzip", std::string(c.size, '\0'));
        bank.On("/z", [gz](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(gz, "application/octet-stream");
        });
        if (c.limit) pixcd.LimiteDescompactacao = c.limit;
        const size_t limit = pixcd.LimiteDescompactacao;
        std::vector<std::string> log;
        pixcd.QuandoGravarLog = [&](const std::string& l, bool&) { log.push_back(l); };
        psp.LimparHTTP();
        std::string resposta;
        int code = 0;
        try {
            psp.TransmitirHttp("GET", bank.Url() + "/z", resposta, code);
            ADD_FAILURE();
        } catch (const ECindraPixHttpException& e) {
            const std::string message =
                "Erro ao descompactar a resposta: resposta descompactada maior que " + std::to_string(limit) + " bytes";
            EXPECT_EQ(e.Message(), message);
            EXPECT_EQ(log.back(), "ECindraPixHttpException: " + message);
        }
        pixcd.QuandoGravarLog = nullptr;
        EXPECT_TRUE(resposta.empty());
    }
}

TEST_F(PixExchange, AnAnswerBeyondTheLimitIsRefusedAsItIsRead) {
    // The limit of a compressed answer holds for the body as it comes, too.
    struct Case {
        size_t limit;
        size_t size;
        bool refused;
    };  // limit 0: the component's default
    const Case cases[] = {{1000, 1000, false}, {1000, 1001, true}, {0, 32 * 1024 * 1024 + 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const auto corpo = std::make_shared<std::string>(c.size, 'x');
        bank.On("/grande", [corpo](const httplib::Request&, httplib::Response& res) {
            res.set_content(*corpo, "application/octet-stream");  // a type the stand-in does not compress
        });
        pixcd.LimiteDescompactacao = c.limit ? c.limit : TPixCDLoc().LimiteDescompactacao;
        const size_t limit = pixcd.LimiteDescompactacao;
        std::vector<std::string> log;
        pixcd.QuandoGravarLog = [&](const std::string& l, bool&) { log.push_back(l); };
        psp.LimparHTTP();
        std::string resposta;
        int code = 0;
        std::string erro;
        try {
            psp.TransmitirHttp("GET", bank.Url() + "/grande", resposta, code);
        } catch (const ECindraPixHttpException& e) {
            erro = e.Message();
            EXPECT_EQ(log.back(), "ECindraPixHttpException: " + erro);
        }
        pixcd.QuandoGravarLog = nullptr;
        if (c.refused) {
            EXPECT_EQ(erro, "Erro ao ler a resposta: resposta maior que " + std::to_string(limit) + " bytes");
            EXPECT_TRUE(resposta.empty());
        } else {
            EXPECT_EQ(erro, "");
            EXPECT_EQ(resposta.size(), c.size);
        }
    }
}

TEST_F(PixExchange, ASlowAnswerTimesOutAsStatus500) {
    pixcd.TimeOut = 500;
    bank.On("/lento", [&](const httplib::Request&, httplib::Response& res) {
        bank.Pause(20000);  // ends early when the stand-in stops
        res.set_content("{}", "application/json");
    });
    std::string resposta;
    int code = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(psp.TransmitirHttp("GET", bank.Url() + "/lento", resposta, code));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(code, 500);
    // Well short of the answer, with room for a busy machine.
    EXPECT_LT(elapsed, std::chrono::milliseconds(10000));

    TCindraPIXProblema problema;
    psp.TratarRetornoComErro(code, resposta, problema);
    EXPECT_EQ(problema.status, 500);
    EXPECT_EQ(problema.title, "");
    EXPECT_EQ(problema.detail, "");
}

TEST_F(PixExchange, AnUnknownAuthorityOrAWrongHostNameIsRefused) {
    testpki::Authority other("outra");
    psp.Http().SetCAFile(other.CaFile());
    try {
        psp.PrepararHTTP();
        ADD_FAILURE();
    } catch (const ECindraPixHttpException& e) {
        EXPECT_EQ(e.Message(), "Erro HTTP: 500, Metodo: POST, URL: " + bank.Url() + "/api/jwt");
    }
    EXPECT_TRUE(bank.Requests().empty());

    // A server whose certificate names only localhost.
    const auto& pki = pixtest::Pki::Get();
    const testpki::KeyAndCert onlyLocalhost = pki.ca.Server("so-localhost", {"localhost"}, {});
    standin::BankStandIn named(onlyLocalhost, pki.ca);
    named.On("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    psp.Http().SetCAFile(pki.ca.CaFile());
    std::string resposta;
    int code = 0;
    EXPECT_FALSE(psp.TransmitirHttp("GET", named.Url("127.0.0.1") + "/x", resposta, code));
    EXPECT_EQ(code, 500);
    EXPECT_TRUE(named.Requests().empty());
    psp.LimparHTTP();
    EXPECT_TRUE(psp.TransmitirHttp("GET", named.Url("localhost") + "/x", resposta, code));
    EXPECT_EQ(code, 200);
}

TEST_F(PixExchange, ErrorAnswersFillTheProblemRecord) {
    struct Case {
        int status;
        std::string body;
        std::string type;
        int wantStatus;
        std::string wantTitle;
        std::string wantDetail;
    };
    const std::string semDetalhe = R"({"title":"Cobrança não encontrada"})";
    const Case cases[] = {
        {400,
         R"({"type":"https://pix.bcb.gov.br/api/v2/error/CobOperacaoInvalida","title":"Cobrança inválida","status":400,"detail":"A cobrança não respeita o schema.","violacoes":[{"razao":"O campo cob.calendario.expiracao é negativo.","propriedade":"cob.calendario.expiracao"}]})",
         "application/problem+json", 400, "Cobrança inválida", "A cobrança não respeita o schema."},
        {404, semDetalhe, "application/json", 404, "Cobrança não encontrada", semDetalhe},
        {503, "Falha interna do serviço", "text/plain", 503, "Service Unavailable", "Falha interna do serviço"},
        {404, "", "text/plain", 404, "Not Found", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Responder(S(kSandboxBase, "/loc"), c.status, c.body, c.type);
        std::string resposta;
        const int code = Acessar("GET", "/loc", resposta);
        EXPECT_EQ(code, c.status);
        TCindraPIXProblema problema;
        problema.detail = "antigo";
        psp.TratarRetornoComErro(code, resposta, problema);
        EXPECT_EQ(problema.status, c.wantStatus);
        EXPECT_EQ(problema.title, c.wantTitle);
        EXPECT_EQ(problema.detail, c.wantDetail);
        if (c.status == 400) {
            ASSERT_EQ(problema.violacoes.size(), 1u);
            EXPECT_EQ(problema.violacoes[0].propriedade, "cob.calendario.expiracao");
        }
    }
}

TEST_F(PixExchange, TheLogFileHoldsNoSecret) {
    const auto& pki = pixtest::Pki::Get();
    const std::string file = testpki::Folder() + "/segredos.log";
    std::filesystem::remove(file);
    pixcd.ArqLOG = file;
    pixcd.NivelLog = 4;

    // Sandbox: token, an endpoint, a certificate request with the key as content.
    psp.SetChavePrivada(pki.client.keyPem);
    Responder(S(kSandboxBase, "/loc"), 201, R"({"id":1,"access_token":"nao-deveria","refresh_token":"nem-este"})");
    std::string resposta;
    Acessar("POST", "/loc", resposta);
    psp.SolicitarCertificado("");

    // Production with certificate and key as content and a PFX password.
    TPixCDLoc loc;
    TPixCDPSPItau itau;
    itau.Http().SetCAFile(pki.ca.CaFile());
    itau.Hosts = psp.Hosts;
    loc.SetPSP(&itau);
    loc.ArqLOG = file;
    loc.NivelLog = 4;
    loc.Ambiente = ambProducao;
    itau.SetClientID(bank.ClientId);
    itau.SetClientSecret(bank.ClientSecret);
    itau.SetCertificado(pki.client.certPem);
    itau.SetChavePrivada(pki.client.keyPem);
    itau.SetSenhaPFX("senha-da-chave-771");
    Responder(S(kProducaoBase, "/loc"), 200, "{}");
    itau.PrepararHTTP();
    int code = 0;
    itau.AcessarEndPoint("GET", "/loc", resposta, code);
    EXPECT_EQ(code, 200);
    EXPECT_TRUE(bank.RequestsTo(S(kProducaoBase, "/loc")).back().clientCert)
        << "certificate and key given as PEM content";

    // Manual authentication.
    TPixCDPSPItau manual;
    manual.Hosts = psp.Hosts;
    loc.SetPSP(&manual);
    manual.OnAntesAutenticar = [](std::string& token, rtl::TDateTime& validade) {
        token = "token-manual-5521";
        validade = rtl::Now() + 1;
    };
    manual.VerificarAutenticacao();

    // Secrets the client holds, wherever the bank echoes them, and a token
    // whose member name is written with an escape.
    Responder(S(kSandboxBase, "/loc"), 400, R"({"title":"Recusado","detail":"segredo-do-cliente-9f3a não confere"})");
    bank.On(S(kSandboxBase, "/eco"), [](const httplib::Request& req, httplib::Response& res) {
        const std::string bearer = req.get_header_value("Authorization").substr(7);
        res.set_header("X-Eco", bearer);
        res.set_content(R"({"eco":")" + bearer + R"("})", "application/json");
    });
    Acessar("GET", "/loc", resposta);
    psp.QuandoTransmitirHttp = [](std::string&, std::string&, THeaderList& headers, const std::string&) {
        headers.push_back("Proxy-Authorization: Basic cHJveHk6c2VuaGEtZG8tcHJveHk=");
    };
    psp.PrepararHTTP();
    psp.AcessarEndPoint("GET", "/eco", resposta, code);
    psp.QuandoTransmitirHttp = nullptr;
    Responder("/api/jwt", 200,
              R"({"access\u005ftoken":"tok-escapado-77","refresh\u005Ftoken":"ref-escapado","expires_in":300})");
    psp.SetClientSecret("outro");
    psp.SetClientSecret(bank.ClientSecret);
    psp.PrepararHTTP();

    const std::string log = pixtest::ReadText(file);
    ASSERT_NE(log.find("Req.Headers"), std::string::npos);
    ASSERT_NE(log.find("Authorization:"), std::string::npos);
    ASSERT_NE(log.find("Http.Sock.SSL.PrivateKey: "), std::string::npos);
    ASSERT_NE(log.find("Efetuada autentica"), std::string::npos);
    ASSERT_NE(log.find("Proxy-Authorization:"), std::string::npos);
    ASSERT_NE(log.find("X-Eco:"), std::string::npos);
    ASSERT_NE(log.find("refresh\\u005Ftoken"), std::string::npos);
    std::vector<std::string> secrets = {bank.ClientSecret,    "nao-deveria",       "nem-este",
                                        "senha-da-chave-771", "token-manual-5521", "cHJveHk6c2VuaGEtZG8tcHJveHk=",
                                        "tok-escapado-77",    "ref-escapado"};
    for (const auto& t : bank.Tokens()) {
        secrets.push_back(t);
        secrets.push_back("ref-" + t);
    }
    for (const auto* pem : {&pki.client.keyPem, &pki.client.certPem}) {
        std::istringstream lines(*pem);
        std::string line;
        std::getline(lines, line);
        std::getline(lines, line);
        secrets.push_back(line);  // a base64 line of the content
    }
    for (const auto& s : secrets) EXPECT_EQ(log.find(s), std::string::npos) << s;
}

TEST_F(PixExchange, ASecretTheBankEchoesEncodedLeavesNoTraceInTheLog) {
    const std::string file = testpki::Folder() + "/segredos-codificados.log";
    std::filesystem::remove(file);
    pixcd.ArqLOG = file;
    pixcd.NivelLog = 3;
    // A secret the client holds; without a proxy host nothing goes to a proxy.
    pixcd.Proxy().Pass = "ação+senha/9f3a";
    const std::vector<std::string> formas = {
        "a%c3%a7%c3%a3o%2bsenha%2f9f3a",              // lower-case hex of the UTF-8 bytes
        "a%C3%A7%C3%A3o%2Bsenha/9f3a",                // only some characters encoded
        "a%E7%E3o%2Bsenha%2F9f3a",                    // the ANSI bytes
        "a%25C3%25A7%25C3%25A3o%252Bsenha%252F9f3a",  // encoded twice
        R"(a\\u00e7\\u00e3o+senha\\\/9f3a)",          // escaped twice: JSON inside a JSON string
    };
    std::string detalhe;
    for (const auto& forma : formas) detalhe += forma + " ";
    const std::string corpo =
        R"({"title":"Recusado","detail":")" + detalhe + R"(","corpo":"{\"eco\":\")" + formas.back() + R"(\"}"})";
    ASSERT_TRUE(nlohmann::json::accept(corpo)) << corpo;
    Responder(S(kSandboxBase, "/loc"), 400, corpo);
    std::string resposta;
    EXPECT_EQ(Acessar("GET", "/loc", resposta), 400);

    const std::string log = pixtest::ReadText(file);
    ASSERT_NE(log.find("RespostaHttp: "), std::string::npos);
    for (const auto& forma : formas) EXPECT_EQ(log.find(forma), std::string::npos) << forma;
}
