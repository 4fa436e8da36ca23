// The location endpoint against the bank's stand-in: the body of a creation,
// the payload of a created location, queries, failures and the log.
#include "PixFixture.h"
#include "pix/EndPoint.h"
#include "support/BRCodeCheck.h"
#include "support/LeitorBRCode.h"

using namespace pix;
using pixtest::Sandbox;

class PixLocation : public pixtest::PixFixture {};

TEST(PixEndPoint, NeedsAProvider) {
    try {
        TCindraPixEndPointLoc ep(nullptr);
        ADD_FAILURE();
    } catch (const ECindraPixException& e) {
        EXPECT_EQ(e.Message(), kComponenteNaoAtribuido);
    }
}

TEST_F(PixLocation, CreationSendsTheDefaultBodyAndBuildsThePayloadOfTheLocation) {
    struct Case {
        TCindraPIXTipoCobranca tipo;
        const char* corpo;
        const char* tipoAnswered;
    };
    const Case cases[] = {
        {tcoNenhuma, R"({"tipoCob" : "cob"})", "cob"},
        {tcoCobV, R"({"tipoCob":"cobv"})", "cobv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.corpo);
        auto& ep = psp.epLoc();
        ep.LocSolicitada.tipoCob = c.tipo;
        ASSERT_TRUE(ep.CriarLocation("TXNAOENVIADO")) << ep.Problema.detail;
        const auto pedido = bank.RequestsTo(Sandbox("/loc")).back();
        EXPECT_EQ(pedido.method, "POST");
        EXPECT_EQ(pedido.body, c.corpo);
        EXPECT_EQ(pedido.Header("Content-Type"), "application/json");
        EXPECT_EQ(pedido.body.find("TXNAOENVIADO"), std::string::npos) << "the transaction id is not sent";

        const auto guardada = bank.Location(ep.LocCompleta.id);
        ASSERT_FALSE(guardada.is_null());
        EXPECT_EQ(ep.LocCompleta.location, guardada["location"]);
        EXPECT_EQ(TipoCobrancaToString(ep.LocCompleta.tipoCob), c.tipoAnswered);
        EXPECT_NE(ep.LocCompleta.criacao, 0.0);
        EXPECT_EQ(ep.LocSolicitada.tipoCob, tcoNenhuma) << "the request is cleared with the endpoint";

        const auto lido = testsupport::LerBRCode(ep.CopiaECola);
        EXPECT_TRUE(lido.crcValido) << ep.CopiaECola;
        EXPECT_TRUE(testsupport::BRCodeValido(ep.CopiaECola));
        EXPECT_EQ(lido.campos["26"]["25"], ep.LocCompleta.location);
        EXPECT_EQ(lido.campos["59"], "Frigorifico Vorla Ltda");
        EXPECT_EQ(lido.campos["62"]["05"], "***");
    }
}

TEST_F(PixLocation, ACreatedLocationWithoutTheReceiversCityHasNoPayload) {
    pixcd.Recebedor().SetCidade("");
    auto& ep = psp.epLoc();
    EXPECT_TRUE(ep.CriarLocation(""));
    EXPECT_NE(ep.LocCompleta.id, 0);
    EXPECT_EQ(ep.CopiaECola, "");
}

TEST_F(PixLocation, AnswersOtherThanTheExpectedStatusFillTheProblem) {
    struct Case {
        int status;
        std::string body;
        int delayMs;
        int problemaStatus;
        const char* detail;
    };
    const Case cases[] = {
        // A location answered 200 to a creation is not a created location.
        {200, R"({"id":3,"location":"pix.standin.example/qr/v2/x"})", 0, 200,
         R"({"id":3,"location":"pix.standin.example/qr/v2/x"})"},
        {400, R"({"title":"Location inválida","status":400,"detail":"tipoCob inválido"})", 0, 400, "tipoCob inválido"},
        {503, "fora do ar", 0, 503, "fora do ar"},
        {0, "", 1500, 500, ""},  // no answer within the time-out
    };
    pixcd.TimeOut = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        bank.ClearFailures();
        bank.Fail("POST", Sandbox("/loc"), {c.status, c.body, c.delayMs});
        auto& ep = psp.epLoc();
        EXPECT_FALSE(ep.CriarLocation(""));
        EXPECT_EQ(ep.Problema.status, c.problemaStatus);
        EXPECT_EQ(ep.Problema.detail, c.detail);
        EXPECT_TRUE(ep.LocCompleta.IsEmpty());
        EXPECT_EQ(ep.CopiaECola, "");
    }
}

TEST_F(PixLocation, QueriesGoToTheLocationPathWithTheIdAndNeverBuildAPayload) {
    auto& ep = psp.epLoc();
    EXPECT_FALSE(ep.ConsultarLocation(""));
    EXPECT_TRUE(bank.Requests().empty()) << "an empty id sends nothing, not even a token request";

    bank.NextLocationId = 7;
    bank.AddLocation("cob");
    ASSERT_TRUE(ep.ConsultarLocation("7")) << ep.Problema.detail;
    const auto pedido = bank.Requests().back();
    EXPECT_EQ(pedido.method, "GET");
    EXPECT_EQ(pedido.target, Sandbox("/loc/7"));
    EXPECT_EQ(ep.LocCompleta.id, 7);
    EXPECT_EQ(ep.LocCompleta.location, bank.Location(7)["location"]);
    EXPECT_EQ(ep.CopiaECola, "");

    EXPECT_FALSE(ep.ConsultarLocation("8"));
    EXPECT_EQ(ep.Problema.status, 404);
    EXPECT_EQ(ep.Problema.detail, "Location 8 inexistente");
    EXPECT_TRUE(ep.LocCompleta.IsEmpty()) << "a failed query leaves no answer of the last one";
}

TEST_F(PixLocation, OperationLinesFromLevelTwo) {
    std::vector<std::string> linhas;
    pixcd.QuandoGravarLog = [&](const std::string& l, bool&) { linhas.push_back(l); };
    bank.NextLocationId = 7;
    bank.AddLocation("cob");
    for (int nivel : {1, 2}) {
        linhas.clear();
        pixcd.NivelLog = static_cast<std::uint8_t>(nivel);
        psp.epLoc().CriarLocation("TX1");
        psp.epLoc().ConsultarLocation("7");
        const bool criar = std::find(linhas.begin(), linhas.end(), "CriarLocation( TX1 )") != linhas.end();
        const bool consultar = std::find(linhas.begin(), linhas.end(), "ConsultarLocation( 7 )") != linhas.end();
        EXPECT_EQ(criar, nivel >= 2) << nivel;
        EXPECT_EQ(consultar, nivel >= 2) << nivel;
    }
    pixcd.QuandoGravarLog = nullptr;  // the provider's removal is logged after `linhas` is gone
}
