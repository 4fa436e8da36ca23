// The charge facade against the bank's stand-in: configuration by bank,
// the payer rule, amounts, discounts, due-date and immediate charges with
// reuse, cancellation and queries, locations and payloads. Request bodies
// are checked field by field against the interface's names and formats.
#include <functional>
#include <regex>

#include "PixFixture.h"
#include "QrLeitura.h"
#include "pix/ImplantacaoPix.h"
#include "pix/SchemaJson.h"
#include "pix/ServicoPix.h"
#include "support/BRCodeCheck.h"
#include "support/LeitorBRCode.h"

using namespace pix;
using nlohmann::json;
using pixtest::Sandbox;

namespace {

// The bank is declared before implantacao, which is built from it and so must be destroyed first.
// GoogleTest makes a new fixture for each test, so every test begins with no recorded requests and
// with its own cfg and cob to change.
class PixServico : public ::testing::Test {
protected:
    standin::BankStandIn bank{pixtest::Pki::Get().server, pixtest::Pki::Get().ca};
    pixtest::StandInDeployment implantacao{bank};
    TConfiguracaoPix cfg;
    TCobranca cob;

    void SetUp() override {
        cfg.ChavePIX = "financeiro@vorla.com.br";
        cfg.RecebedorNome = "Frigorífico Vorla Ltda";
        cfg.RecebedorCEP = "16015-000";
        cfg.RecebedorCidade = "Araçatuba";
        cfg.RecebedorUF = "SP";
        // Environment 0 is the sandbox, whose base path the request helpers prepend. A test that
        // switches to 1 would no longer find its requests through Pedidos.
        cfg.Ambiente = 0;
        cfg.TimeOut = 5000;
        cfg.CodigoBanco = 341;
        cfg.ClientID = bank.ClientId;
        cfg.ClientSecret = bank.ClientSecret;
        cob.CompradorNome = "Açougue São João";
        // The document has to be a CPF with correct check digits, because the creations check it
        // before sending. Tests of other rules would otherwise stop here.
        cob.CompradorDocumento = "529.982.247-25";
        cob.Vencimento = rtl::EncodeDate(2024, 6, 10);
        cob.DiasPagarAposVenc = 15;
        cob.ValorOriginal = 1234.56;
        cob.TempoExpiracao = 3600;
    }

    // Requests with this method to paths under the sandbox base + `prefixo`.
    std::vector<standin::Recorded> Pedidos(const std::string& method, const char* prefixo) const {
        // Requests are listed in the order they arrived, so back() is the latest one. Tests that
        // create several charges depend on that, and on counting before and after a call.
        return pixtest::SandboxRequests(bank, method, prefixo);
    }
    json Corpo(const standin::Recorded& r) const { return json::parse(r.body); }
};

// The payload is one a payer's bank takes, reads back with a valid CRC,
// points at the location with "***" in 62-05, and its QR image decodes to
// the same text.
void ConferePayload(const std::string& payload, const std::string& location) {
    EXPECT_TRUE(testsupport::BRCodeValido(payload));
    const auto lido = testsupport::LerBRCode(payload);
    // ASSERT leaves only this helper, not the test that called it. It guards the field lookups
    // below, which mean little when the text could not be read.
    ASSERT_TRUE(lido.crcValido) << lido.erro << " " << payload;
    EXPECT_EQ(lido.campos["26"]["25"], location);
    EXPECT_EQ(lido.campos["62"]["05"], "***");
    EXPECT_EQ(pixtest::LerQrDePayload(payload), payload);
}

// This is the form of a failure that is reported without an exception. All four fields must be
// empty, so a result with only its QrCode missing does not count as failed.
bool Vazio(const TDadosQrCode& r) {
    return r.idLocation.empty() && r.Location.empty() && r.QrCode.empty() && r.IdTX.empty();
}

// Generated transaction ids are 32 upper-case hexadecimal digits. regex_match has to cover the
// whole text, so a longer id fails too.
const std::regex kTxid("[0-9A-F]{32}");

// The two charge creations, as the caller without a record of their steps calls them.
using Criacao = TDadosQrCode (*)(TConfiguracaoPix, TCobranca);
// Lambdas that capture nothing convert to the plain function pointer of Criacao. Both records are
// passed by value, so a creation called through this table cannot alter the fixture's cfg or cob.
const Criacao kCriacoes[] = {
    [](TConfiguracaoPix c, TCobranca b) { return TServicoPix::CriarCobrancaImediataPix(c, b); },
    [](TConfiguracaoPix c, TCobranca b) { return TServicoPix::CriarCobrancaVencimentoPix(c, b); },
};

}  // namespace

TEST_F(PixServico, OnlyBank341IsServedAndOtherCodesSendNothing) {
    TPixCDLoc pixcd;
    TPixCDPSPItau psp;
    EXPECT_TRUE(TServicoPix::ConfigurarPixItau(cfg, pixcd, psp));
    // The component keeps the address of the caller's psp and not a copy, so the psp has to live
    // as long as the component is used.
    EXPECT_EQ(pixcd.PSP(), &psp);
    EXPECT_EQ(psp.ChavePIX(), "financeiro@vorla.com.br");
    EXPECT_EQ(psp.ClientSecret(), bank.ClientSecret);
    // The receiver's data is normalised on the way in: the name loses its accents and the postal
    // code its hyphen.
    EXPECT_EQ(pixcd.Recebedor().Nome(), "Frigorifico Vorla Ltda");
    EXPECT_EQ(pixcd.Recebedor().CEP(), "16015000");

    // Both identifiers are filled so that cancelling and querying do not stop at their early exit
    // for an empty transaction id, which returns true and would hide the refusal of the bank code.
    cob.QR_TXID = "A1B2C3D4E5F60718293A4B5C6D7E8F90";
    cob.QR_IDLOCATION = "3";
    // The bank code is a double. 341.5 checks that it is compared as it is: cut to an integer it
    // would become 341 and be served.
    for (double codigo : {341.5, 237.0}) {
        SCOPED_TRACE(codigo);
        cfg.CodigoBanco = codigo;
        cfg.Ambiente = 1;
        cfg.TimeOut = 1234;
        TPixCDLoc outro;
        TPixCDPSPItau outroPsp;
        EXPECT_FALSE(TServicoPix::ConfigurarPixLocItau(cfg, outro, outroPsp));
        EXPECT_EQ(outro.PSP(), nullptr);
        EXPECT_EQ(outro.Ambiente, ambProducao) << "environment and time-out are set for every bank";
        EXPECT_EQ(outro.TimeOut, 1234);
        EXPECT_EQ(outro.Recebedor().Cidade(), "Aracatuba");

        // A bank that is not served is no error for the caller: creations and location calls give
        // four empty fields, cancelling and querying give false, and none of them throws.
        EXPECT_TRUE(Vazio(TServicoPix::CriarCobrancaVencimentoPix(cfg, cob)));
        EXPECT_FALSE(TServicoPix::CancelarCobrancaVencimentoPix(cfg, cob));
        EXPECT_TRUE(Vazio(TServicoPix::CriarCobrancaImediataPix(cfg, cob)));
        TDadosPagamento pagamento;
        TCindraPIXCobCompleta completa;
        EXPECT_FALSE(TServicoPix::ConsultarCobrancaImediataPix(cfg, cob, pagamento, completa));
        EXPECT_TRUE(Vazio(TServicoPix::CriarLocationPix(cfg, cob)));
        EXPECT_TRUE(Vazio(TServicoPix::ConsultarLocationPix(cfg, cob)));
    }
    EXPECT_TRUE(bank.Requests().empty());
}

TEST_F(PixServico, ThePayerIsSentByItsDocumentsDigitsAndOnlyWithAName) {
    struct Case {
        const char* nome;
        const char* documento;
        const char* campo;  // "cpf", "cnpj" or "" for no payer
        const char* digitos;
    };
    // The name decides whether there is a payer. Three spaces count as no name, so the valid CPF
    // beside them is dropped and the charge goes out without devedor. With a name, eleven digits
    // choose cpf and fourteen choose cnpj.
    const Case cases[] = {
        {"Açougue São João", "529.982.247-25", "cpf", "52998224725"},
        {"Distribuidora Central", "11.444.777/0001-61", "cnpj", "11444777000161"},
        {"   ", "529.982.247-25", "", ""},
        {"", "", "", ""},
    };
    for (bool imediata : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(imediata ? "cob " : "cobv ") + c.documento);
            cob.CompradorNome = c.nome;
            cob.CompradorDocumento = c.documento;
            const TDadosQrCode r = imediata ? TServicoPix::CriarCobrancaImediataPix(cfg, cob)
                                            : TServicoPix::CriarCobrancaVencimentoPix(cfg, cob);
            ASSERT_FALSE(Vazio(r));
            const json enviado = Corpo(Pedidos("PUT", imediata ? "/cob/" : "/cobv/").back());
            if (*c.campo) {
                // Comparing the whole object also catches an extra field, such as cpf and cnpj
                // sent together. The payer's name keeps its accents, unlike the receiver's name in
                // the payload.
                EXPECT_EQ(enviado["devedor"], (json{{c.campo, c.digitos}, {"nome", c.nome}}));
            } else {
                EXPECT_FALSE(enviado.contains("devedor"));
            }
        }
    }
    // The second text is not empty but has no digit left once the punctuation and letters are
    // taken out, so it must be treated like the empty one.
    for (const char* semDigitos : {"", "abc.-/"}) {
        cob.CompradorNome = "Açougue São João";
        cob.CompradorDocumento = semDigitos;
        // The loop above has already sent charges, so the check is that the count does not grow,
        // not that it is zero.
        const auto antes = bank.Requests().size();
        for (auto criar : kCriacoes) {
            try {
                criar(cfg, cob);
                ADD_FAILURE() << "no exception for '" << semDigitos << "'";
            } catch (const rtl::Exception& e) {
                EXPECT_EQ(e.Message(), "Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ");
            }
        }
        EXPECT_EQ(bank.Requests().size(), antes) << "nothing is sent";
    }
}

TEST_F(PixServico, AmountsAreHeldWithFourDecimalsAndSentWithTwo) {
    struct Case {
        double reais;
        const char* enviado;
    };
    // An amount is rounded twice, first to four decimals and then to two. 10.12499 becomes 10.1250
    // and then 10.13, though rounding it once would give 10.12. 10.12346 becomes 10.1235 and then
    // 10.12. Merging the two steps would change what the payer is charged.
    const Case cases[] = {
        {1234.56, "1234.56"}, {10.12346, "10.12"}, {10.12499, "10.13"}, {0.125, "0.13"}, {7, "7.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reais);
        cob.ValorOriginal = c.reais;
        ASSERT_FALSE(Vazio(TServicoPix::CriarCobrancaImediataPix(cfg, cob)));
        EXPECT_EQ(Corpo(Pedidos("PUT", "/cob/").back())["valor"]["original"], c.enviado);
    }
    // The raw value shows the first rounding alone: 10.1235 is held as 101235 and 10.1250 as
    // 101250.
    EXPECT_EQ(ValorPix(10.12346).Raw(), 101235);
    EXPECT_EQ(ValorPix(10.12499).Raw(), 101250);
}

TEST_F(PixServico, ADueDateChargeSendsItsCalendarFineInterestAndDiscount) {
    struct Case {
        int modalidade;
        json desconto;
    };
    // The modality decides the shape of the discount. With 1 and 2 the value sits in a list with a
    // date, and that date is the charge's own due date; with 3 and 0 it stands directly beside the
    // modality.
    const Case cases[] = {
        {2, {{"modalidade", 2}, {"descontoDataFixa", {{{"data", "2024-06-10"}, {"valorPerc", "5.00"}}}}}},
        {1, {{"modalidade", 1}, {"descontoDataFixa", {{{"data", "2024-06-10"}, {"valorPerc", "5.00"}}}}}},
        {3, {{"modalidade", 3}, {"valorPerc", "5.00"}}},
        {0, {{"modalidade", 0}, {"valorPerc", "5.00"}}},
    };
    cob.MultaModaliade = 2;
    cob.MultaValorPerc = 2;
    cob.JurosModaliade = 1;
    // The third decimal is there to be rounded off: 0.333 has to reach the bank as 0.33.
    cob.JurosValorPerc = 0.333;
    cob.DescontoValorPerc = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modalidade);
        cob.DescontoModaliade = c.modalidade;
        const TDadosQrCode r = TServicoPix::CriarCobrancaVencimentoPix(cfg, cob);
        ASSERT_FALSE(Vazio(r)) << "the stand-in refused the body";
        const auto pedido = Pedidos("PUT", "/cobv/").back();
        // The transaction id is made on this side and sent in the path, so the id returned to the
        // caller must be the one in the recorded request.
        EXPECT_EQ(pedido.path, Sandbox("/cobv/") + r.IdTX);
        EXPECT_TRUE(std::regex_match(r.IdTX, kTxid)) << r.IdTX;
        EXPECT_EQ(pedido.Header("Content-Type"), "application/json");
        const json esperado = {
            {"calendario", {{"dataDeVencimento", "2024-06-10"}, {"validadeAposVencimento", 15}}},
            {"devedor", {{"cpf", "52998224725"}, {"nome", "Açougue São João"}}},
            {"valor",
             {{"original", "1234.56"},
              {"multa", {{"modalidade", 2}, {"valorPerc", "2.00"}}},
              {"juros", {{"modalidade", 1}, {"valorPerc", "0.33"}}},
              {"desconto", c.desconto}}},
            {"chave", "financeiro@vorla.com.br"},
        };
        // The body is compared whole, so a field that is added, missing or sent as a number
        // instead of text fails here. The 15 days stay a number, while amounts and percentages are
        // text with two decimals.
        EXPECT_EQ(Corpo(pedido), esperado);

        const json guardada = bank.Charge(r.IdTX);
        EXPECT_EQ(r.idLocation, std::to_string(guardada["loc"]["id"].get<long long>()));
        EXPECT_EQ(r.Location, guardada["loc"]["location"]);
        EXPECT_EQ(r.QrCode, guardada["pixCopiaECola"]);
        ConferePayload(r.QrCode, r.Location);
    }
    EXPECT_TRUE(Pedidos("PATCH", "/cobv/").empty()) << "a creation never cancels";
}

TEST_F(PixServico, WithoutTheAnsweredPayloadTheLocationsOwnIsBuilt) {
    // With this off the bank answers a charge without pixCopiaECola, so the facade has to build
    // the payload from the location and the receiver in cfg.
    bank.SendCopiaECola = false;
    for (bool imediata : {false, true}) {
        const TDadosQrCode r = imediata ? TServicoPix::CriarCobrancaImediataPix(cfg, cob)
                                        : TServicoPix::CriarCobrancaVencimentoPix(cfg, cob);
        ASSERT_FALSE(r.QrCode.empty());
        ConferePayload(r.QrCode, r.Location);
        // Field 59 of the payload is the merchant name. When the code is built here it comes from
        // the configuration, already without accents, as the format's plain text needs.
        EXPECT_EQ(testsupport::LerBRCode(r.QrCode).campos["59"], "Frigorifico Vorla Ltda") << "our receiver";
    }
}

TEST_F(PixServico, AFailedCreationGivesFourEmptyFields) {
    struct Case {
        standin::BankStandIn::Failure falha;
    };
    const Case cases[] = {
        {{400, R"({"title":"Cobrança inválida.","status":400,"detail":"chave não pertence ao recebedor"})", 0}},
        {{500, "erro interno", 0}},
        {{0, "", 1500}},  // no answer within the time-out
    };
    // The time-out has to be shorter than the 1500 milliseconds the third failure waits, or that
    // row would get an answer. 700 also keeps the wait for each call short.
    cfg.TimeOut = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.falha.status);
        // Rules set in the previous round would stay in force beside the new one, so they are
        // dropped first.
        bank.ClearFailures();
        // The path is matched as a prefix: "/cob" also covers "/cobv/", so this one rule fails
        // both kinds of charge. Locations are created by POST on another path and need a rule of
        // their own.
        bank.Fail("PUT", Sandbox("/cob"), c.falha);
        EXPECT_TRUE(Vazio(TServicoPix::CriarCobrancaVencimentoPix(cfg, cob)));
        EXPECT_TRUE(Vazio(TServicoPix::CriarCobrancaImediataPix(cfg, cob)));
        bank.Fail("POST", Sandbox("/loc"), c.falha);
        EXPECT_TRUE(Vazio(TServicoPix::CriarLocationPix(cfg, cob)));
    }
}

// These errors differ from a failed creation, which only gives empty fields. A wrong key, state or
// secret will fail on each attempt until somebody changes the configuration, so the caller gets an
// exception that says what is wrong.
TEST_F(PixServico, ConfigurationAndAuthenticationErrorsReachTheCaller) {
    TConfiguracaoPix chaveRuim = cfg;
    chaveRuim.ChavePIX = "sem-arroba";
    EXPECT_THROW(TServicoPix::CriarCobrancaImediataPix(chaveRuim, cob), ECindraPixException);
    TConfiguracaoPix ufRuim = cfg;
    ufRuim.RecebedorUF = "XX";
    EXPECT_THROW(TServicoPix::CriarLocationPix(ufRuim, cob), ECindraPixException);
    TConfiguracaoPix segredoRuim = cfg;
    segredoRuim.ClientSecret = "outro";
    try {
        TServicoPix::CriarCobrancaVencimentoPix(segredoRuim, cob);
        ADD_FAILURE();
    } catch (const ECindraPixHttpException& e) {
        // The message names the token address because the refusal happens while authenticating,
        // before the charge itself is sent.
        EXPECT_EQ(e.Message(), "Erro HTTP: 401, Metodo: POST, URL: " + bank.Url() + "/api/jwt");
    }
    // The prefix "/" takes in the whole sandbox, so this covers charges of both kinds.
    EXPECT_TRUE(Pedidos("PUT", "/").empty());
}

TEST_F(PixServico, AnActiveImmediateChargeIsReusedAndAConcludedOneReplaced) {
    const TDadosQrCode primeira = TServicoPix::CriarCobrancaImediataPix(cfg, cob);
    ASSERT_TRUE(std::regex_match(primeira.IdTX, kTxid)) << primeira.IdTX;
    const json enviado = Corpo(Pedidos("PUT", "/cob/").back());
    // An immediate charge counts its validity in seconds from its creation and carries no due
    // date, fine, interest or discount, though cob is the same record that the due-date charges
    // use.
    EXPECT_EQ(enviado, (json{{"calendario", {{"expiracao", 3600}}},
                             {"devedor", {{"cpf", "52998224725"}, {"nome", "Açougue São João"}}},
                             {"valor", {{"original", "1234.56"}, {"modalidadeAlteracao", 0}}},
                             {"chave", "financeiro@vorla.com.br"}}));
    ConferePayload(primeira.QrCode, primeira.Location);

    // These three fields are what a caller stores after a creation. Handing them back is what
    // turns the next call into a reprint.
    cob.QR_TXID = primeira.IdTX;
    cob.QR_IDLOCATION = primeira.idLocation;
    cob.QR_LOCATION = primeira.Location;
    const TDadosQrCode reusada = TServicoPix::CriarCobrancaImediataPix(cfg, cob);
    EXPECT_EQ(reusada.IdTX, primeira.IdTX);
    EXPECT_EQ(reusada.idLocation, primeira.idLocation);
    EXPECT_EQ(reusada.Location, primeira.Location);
    ConferePayload(reusada.QrCode, primeira.Location);
    // The reuse costs one GET, which asks whether the charge is still active, and no PUT. Without
    // that question a paid charge could be printed again.
    EXPECT_EQ(Pedidos("PUT", "/cob/").size(), 1u) << "no new charge";
    EXPECT_EQ(Pedidos("GET", "/cob/").back().path, Sandbox("/cob/") + primeira.IdTX);

    for (const char* estado : {"CONCLUIDA", "REMOVIDA_PELO_PSP"}) {
        SCOPED_TRACE(estado);
        if (std::string(estado) == "CONCLUIDA")
            bank.Conclude(cob.QR_TXID, "1234.56", "E00000000202406101200abcdef12345", "2024-06-10T12:00:00Z");
        else
            bank.Fail("GET", Sandbox("/cob/") + cob.QR_TXID,
                      {200, json{{"txid", cob.QR_TXID}, {"status", estado}}.dump(), 0});
        // The new id is not written back to cob, so both rounds start from the first charge.
        // Together with that first creation they make the three PUT requests counted at the end.
        const TDadosQrCode nova = TServicoPix::CriarCobrancaImediataPix(cfg, cob);
        EXPECT_TRUE(std::regex_match(nova.IdTX, kTxid)) << nova.IdTX;
        EXPECT_NE(nova.IdTX, cob.QR_TXID);
        EXPECT_EQ(bank.Charge(nova.IdTX)["status"], "ATIVA");
        ConferePayload(nova.QrCode, nova.Location);
    }
    EXPECT_EQ(Pedidos("PUT", "/cob/").size(), 3u);
}

TEST_F(PixServico, AReusedChargeWithoutItsStoredLocationTakesTheOneTheBankAnswers) {
    // A new charge beside the active one would leave the payer two to pay.
    for (bool copiaECola : {true, false}) {
        SCOPED_TRACE(copiaECola);
        bank.SendCopiaECola = copiaECola;
        // Each round needs a new first charge. With the id of the previous round still in place,
        // the creation would reuse that charge and the bank's new payload setting would not be
        // tried on a creation.
        cob.QR_TXID.clear();
        const TDadosQrCode primeira = TServicoPix::CriarCobrancaImediataPix(cfg, cob);
        cob.QR_TXID = primeira.IdTX;  // the location was not kept
        const auto criadas = Pedidos("PUT", "/cob/").size();
        // Only the transaction id is known now. The location id, the location and the payload all
        // have to come from the answer to the query, and must equal those of the first print.
        const TDadosQrCode segunda = TServicoPix::CriarCobrancaImediataPix(cfg, cob);
        EXPECT_EQ(Pedidos("PUT", "/cob/").size(), criadas);
        EXPECT_EQ(segunda.IdTX, primeira.IdTX);
        EXPECT_EQ(segunda.idLocation, primeira.idLocation);
        EXPECT_EQ(segunda.Location, primeira.Location);
        EXPECT_EQ(segunda.QrCode, primeira.QrCode);
        ConferePayload(segunda.QrCode, primeira.Location);
    }
}

TEST_F(PixServico, CancellingRevisesTheDueDateChargeToRemovedByTheReceiver) {
    // No transaction id means there is nothing at the bank to cancel, so the call succeeds at
    // once. Callers may cancel a slip that never had a charge without checking first.
    EXPECT_TRUE(TServicoPix::CancelarCobrancaVencimentoPix(cfg, cob));
    EXPECT_TRUE(bank.Requests().empty()) << "an empty transaction id sends nothing";

    const TDadosQrCode criada = TServicoPix::CriarCobrancaVencimentoPix(cfg, cob);
    cob.QR_TXID = criada.IdTX;
    EXPECT_TRUE(TServicoPix::CancelarCobrancaVencimentoPix(cfg, cob));
    const auto pedido = Pedidos("PATCH", "/cobv/").back();
    EXPECT_EQ(pedido.path, Sandbox("/cobv/") + criada.IdTX);
    EXPECT_EQ(Corpo(pedido), (json{{"status", "REMOVIDA_PELO_USUARIO_RECEBEDOR"}}));
    EXPECT_EQ(bank.Charge(criada.IdTX)["status"], "REMOVIDA_PELO_USUARIO_RECEBEDOR");

    // Cancelling can be repeated without harm. The caller sees true whenever the charge ends up
    // removed, whether or not this call did it.
    EXPECT_TRUE(TServicoPix::CancelarCobrancaVencimentoPix(cfg, cob)) << "already removed: the work is done";
    // The id has the right form but belongs to no charge. That is a false and not a true, because
    // the caller's record disagrees with the bank.
    cob.QR_TXID = "0000000000000000000000000000DEAD";
    EXPECT_FALSE(TServicoPix::CancelarCobrancaVencimentoPix(cfg, cob)) << "unknown";

    // A removal whose answer was lost is confirmed by the bank when asked again.
    cob.QR_TXID = TServicoPix::CriarCobrancaVencimentoPix(cfg, cob).IdTX;
    cfg.TimeOut = 700;
    bank.Fail("PATCH", Sandbox("/cobv/"), {0, "", 1500, standin::BankStandIn::Failure::Lose});
    EXPECT_FALSE(TServicoPix::CancelarCobrancaVencimentoPix(cfg, cob));
    bank.ClearFailures();
    EXPECT_TRUE(TServicoPix::CancelarCobrancaVencimentoPix(cfg, cob));
    EXPECT_EQ(bank.Charge(cob.QR_TXID)["status"], "REMOVIDA_PELO_USUARIO_RECEBEDOR");
}

TEST_F(PixServico, QueriesOfAnImmediateChargeFillThePaymentAndTheCallersCharge) {
    TDadosPagamento pagamento;
    // The marker shows whether the query wrote to the record. It must survive the call with an
    // empty transaction id and be gone after the first real query.
    pagamento.endToEndId = "intocado";
    TCindraPIXCobCompleta completa;
    EXPECT_TRUE(TServicoPix::ConsultarCobrancaImediataPix(cfg, cob, pagamento, completa));
    EXPECT_EQ(pagamento.endToEndId, "intocado") << "an empty transaction id leaves the records alone";
    EXPECT_TRUE(bank.Requests().empty());

    const TDadosQrCode criada = TServicoPix::CriarCobrancaImediataPix(cfg, cob);
    cob.QR_TXID = criada.IdTX;
    ASSERT_TRUE(TServicoPix::ConsultarCobrancaImediataPix(cfg, cob, pagamento, completa));
    // A charge nobody has paid gives its status with amount 0 and no payment id. Valor is
    // therefore the amount received, not the 1234.56 that was asked for.
    EXPECT_EQ(pagamento.Status, stcATIVA);
    EXPECT_EQ(pagamento.Valor, 0.0);
    EXPECT_EQ(pagamento.endToEndId, "");
    EXPECT_EQ(completa.txid, criada.IdTX);
    EXPECT_EQ(completa.pixCopiaECola, criada.QrCode);

    // The payment is 10.50 on a charge of 1234.56, so the test can tell which of the two amounts
    // reaches Valor.
    bank.Conclude(criada.IdTX, "10.5", "E60701190202406101403DY4ZKY5N4JQ", "2024-06-10T14:03:33.902-03:00");
    ASSERT_TRUE(TServicoPix::ConsultarCobrancaImediataPix(cfg, cob, pagamento, completa));
    EXPECT_EQ(pagamento.Status, stcCONCLUIDA);
    EXPECT_EQ(pagamento.Valor, 10.5);
    EXPECT_EQ(pagamento.endToEndId, "E60701190202406101403DY4ZKY5N4JQ");
    // 14:03:33.902 at three hours behind UTC is 17:03:33.902 Z. Both sides are turned into the
    // machine's local time, so the check holds in any zone.
    EXPECT_EQ(pagamento.DataHora, LerDataHoraPix("2024-06-10T17:03:33.902Z"));
    ASSERT_EQ(completa.pix.size(), 1u);
    EXPECT_EQ(completa.pix[0].valor, rtl::Currency::FromString("10.5"));
    // Retorno is JSON that the caller can store and parse again. Its amounts are in the
    // two-decimal form, so the payment entered as 10.5 appears as 10.50.
    const json retorno = json::parse(pagamento.Retorno);
    EXPECT_EQ(retorno["status"], "CONCLUIDA");
    EXPECT_EQ(retorno["txid"], criada.IdTX);
    EXPECT_EQ(retorno["pix"][0]["valor"], "10.50");
    EXPECT_EQ(retorno["pix"][0]["endToEndId"], "E60701190202406101403DY4ZKY5N4JQ");

    cob.QR_TXID = "0000000000000000000000000000DEAD";
    // A failed query also overwrites both records. Results of the earlier success must not remain,
    // or a caller that ignores the false would take this charge as paid.
    EXPECT_FALSE(TServicoPix::ConsultarCobrancaImediataPix(cfg, cob, pagamento, completa));
    EXPECT_EQ(pagamento.Status, stcNENHUM);
    EXPECT_EQ(completa.txid, "") << "the failed query's empty charge is what the caller gets";
}

TEST_F(PixServico, LocationsAreCreatedAndQueried) {
    const TDadosQrCode criada = TServicoPix::CriarLocationPix(cfg, cob);
    ASSERT_FALSE(Vazio(criada));
    // A location is asked for with its charge type alone. Amount, payer and key in cob are not
    // sent, though the payload built afterwards still uses the receiver in cfg.
    EXPECT_EQ(Corpo(Pedidos("POST", "/loc").back()), (json{{"tipoCob", "cob"}}));
    const json guardada = bank.Location(std::stoll(criada.idLocation));
    EXPECT_EQ(criada.Location, guardada["location"]);
    EXPECT_EQ(criada.IdTX, "") << "a new location belongs to no charge yet; the id made is not sent";
    ConferePayload(criada.QrCode, criada.Location);

    // The location of a charge answers with the charge's transaction id.
    const TDadosQrCode cobranca = TServicoPix::CriarCobrancaImediataPix(cfg, cob);
    // Only the location id is handed over. cob.QR_TXID is still empty here, so the transaction id
    // checked below can come from nowhere but the bank's answer.
    cob.QR_IDLOCATION = cobranca.idLocation;
    const TDadosQrCode consultada = TServicoPix::ConsultarLocationPix(cfg, cob);
    EXPECT_EQ(consultada.idLocation, cobranca.idLocation);
    EXPECT_EQ(consultada.Location, cobranca.Location);
    EXPECT_EQ(consultada.IdTX, cobranca.IdTX);
    ConferePayload(consultada.QrCode, cobranca.Location);

    // An id the bank does not know gives the same four empty fields as a creation that failed,
    // without an exception.
    cob.QR_IDLOCATION = "999";
    EXPECT_TRUE(Vazio(TServicoPix::ConsultarLocationPix(cfg, cob)));
}

TEST_F(PixServico, PayloadsOfStoredDataNeedTheirIdentifiers) {
    struct Case {
        const char* txid;
        const char* id;
        const char* location;
        bool vazio;
    };
    // The location id and the location are both required; the transaction id is not, because the
    // payload carries "***" in its place. The third row therefore gives a payload and hands back
    // an empty IdTX.
    const Case cases[] = {
        {"TX1", "", "pix.banco.example/qr/v2/1", true},
        {"TX1", "12", "", true},
        {"", "12", "pix.banco.example/qr/v2/1", false},
        {"TX1", "12", "pix.banco.example/qr/v2/1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.txid) + "/" + c.id + "/" + c.location);
        cob.QR_TXID = c.txid;
        cob.QR_IDLOCATION = c.id;
        cob.QR_LOCATION = c.location;
        // This builds the code from stored data alone. It needs the receiver from cfg but never
        // contacts the bank, as the request count after the loop confirms.
        const TDadosQrCode r = TServicoPix::GerarBRCodeDinamicoPix(cfg, cob);
        EXPECT_EQ(Vazio(r), c.vazio);
        if (c.vazio) continue;
        EXPECT_EQ(r.idLocation, c.id);
        EXPECT_EQ(r.Location, c.location);
        EXPECT_EQ(r.IdTX, c.txid);
        ConferePayload(r.QrCode, c.location);
        EXPECT_EQ(testsupport::LerBRCode(r.QrCode).campos["59"], "Frigorifico Vorla Ltda");
    }
    EXPECT_TRUE(bank.Requests().empty());

    // With a component that cannot build the payload the identifiers stay.
    TPixCDLoc semRecebedor;
    cob.QR_TXID = "TX1";
    // The location id and location left in cob by the last row are still in use here. The
    // component has had no receiver set, so building fails, yet the caller keeps what it needs to
    // try again.
    const TDadosQrCode r = TServicoPix::GerarQrCodeLocationPix(cfg, cob, semRecebedor);
    EXPECT_EQ(r.QrCode, "");
    EXPECT_EQ(r.IdTX, "TX1");
    EXPECT_EQ(r.idLocation, "12");
    EXPECT_EQ(r.Location, "pix.banco.example/qr/v2/1");
    cob.QR_TXID = "";
    // Without a transaction id the same failure gives four empty fields, although the location id
    // and location are still present in cob. Only a result with an IdTX survives a payload that
    // could not be built.
    EXPECT_TRUE(Vazio(TServicoPix::GerarQrCodeLocationPix(cfg, cob, semRecebedor)));
}

TEST_F(PixServico, AChargesPayloadIsTheSameAtEveryPrint) {
    // Whether the bank answers the payload or it is built here from the
    // location, a reprint gives the text of the first print: 62-05 "***".
    for (bool copiaECola : {true, false}) {
        SCOPED_TRACE(copiaECola);
        bank.SendCopiaECola = copiaECola;
        // The id left from the previous round would make this creation a reprint, so it is cleared
        // to get a true first print under the new setting.
        cob.QR_TXID.clear();
        const TDadosQrCode primeira = TServicoPix::CriarCobrancaImediataPix(cfg, cob);
        ConferePayload(primeira.QrCode, primeira.Location);
        cob.QR_TXID = primeira.IdTX;
        cob.QR_IDLOCATION = primeira.idLocation;
        cob.QR_LOCATION = primeira.Location;
        // Two reprints are made because the first could change something that only the next would
        // show. cob stays as it was stored, so both start from the same data.
        for (int reimpressao = 0; reimpressao < 2; ++reimpressao) {
            const TDadosQrCode r = TServicoPix::CriarCobrancaImediataPix(cfg, cob);
            EXPECT_EQ(r.IdTX, primeira.IdTX);
            EXPECT_EQ(r.QrCode, primeira.QrCode);
        }
        // A stored location printed again carries its transaction id nowhere in the code.
        const TDadosQrCode guardada = TServicoPix::GerarBRCodeDinamicoPix(cfg, cob);
        ConferePayload(guardada.QrCode, primeira.Location);
        EXPECT_EQ(guardada.IdTX, primeira.IdTX);
    }
}

TEST_F(PixServico, AStoredLocationsPayloadNeedsAReceiverItCanWrite) {
    struct Case {
        const char* nome;
        const char* cidade;
        const char* mensagem;
    };
    // The third name is not empty, but none of its characters can be written in the payload, so it
    // counts as missing. The last row is blank in both fields and gets both complaints in one
    // message, the name before the city.
    const Case cases[] = {
        {"Frigorífico Vorla Ltda", "", "Cidade do Recebedor não informada\r\n"},
        {"", "Araçatuba", "Nome do Recebedor não informado\r\n"},
        {"東京商店", "Araçatuba", "Nome do Recebedor não informado\r\n"},
        {"  ", "  ", "Nome do Recebedor não informado\r\nCidade do Recebedor não informada\r\n"},
    };
    cob.QR_TXID = "7978C0C97EA847E78E8849634473C1F1";
    cob.QR_IDLOCATION = "12";
    cob.QR_LOCATION = "pix.banco.example/qr/v2/cob/9d36b84fc70b478fb95c12729b90ca25";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mensagem);
        cfg.RecebedorNome = c.nome;
        cfg.RecebedorCidade = c.cidade;
        try {
            // A missing receiver raises an exception here instead of giving empty fields, because
            // the caller has to correct the configuration and trying again would not help.
            const TDadosQrCode r = TServicoPix::GerarBRCodeDinamicoPix(cfg, cob);
            ADD_FAILURE() << "a payload: " << r.QrCode;
        } catch (const ECindraPixException& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
    TConfiguracaoPix ufRuim = cfg;
    // The loop leaves cfg with a blank name and city. Both are made good first, so the unknown
    // state is the only thing left to refuse.
    ufRuim.RecebedorNome = "Vorla";
    ufRuim.RecebedorCidade = "Uberaba";
    ufRuim.RecebedorUF = "XX";
    EXPECT_THROW(TServicoPix::GerarBRCodeDinamicoPix(ufRuim, cob), ECindraPixException);
    EXPECT_TRUE(bank.Requests().empty());
}

TEST_F(PixServico, AReusedImmediateChargeChargesTheSlipsAmountToTheSlipsKey) {
    const TDadosQrCode primeira = TServicoPix::CriarCobrancaImediataPix(cfg, cob);
    struct Case {
        const char* caso;
        double valor;
        const char* chave;
        bool reusada;
    };
    // The rows form a chain, each starting from the charge the one before left active. 1234.56 to
    // 999.99 needs a new charge, the same values again reuse it, and a new key needs another.
    // Last, 999.994 is held as 999.9940 and sent as 999.99, so it equals the active charge.
    // Changing the order would change the expected results.
    const Case cases[] = {
        {"another amount", 999.99, "financeiro@vorla.com.br", false},
        {"the same again", 999.99, "financeiro@vorla.com.br", true},
        {"another key", 999.99, "+5518999990000", false},
        {"an amount equal once rounded", 999.994, "+5518999990000", true},
    };
    TDadosQrCode atual = primeira;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        cob.ValorOriginal = c.valor;
        cfg.ChavePIX = c.chave;
        // The identifiers of the current charge are stored as a caller would store them, so each
        // round asks for a reprint and the facade has to notice the difference itself.
        cob.QR_TXID = atual.IdTX;
        cob.QR_IDLOCATION = atual.idLocation;
        cob.QR_LOCATION = atual.Location;
        // Removals add up over the rounds, so each round compares with the count before its own
        // call: one more when the charge is replaced, none when it is reused.
        const auto removidas = Pedidos("PATCH", "/cob/").size();
        const TDadosQrCode r = TServicoPix::CriarCobrancaImediataPix(cfg, cob);
        ConferePayload(r.QrCode, r.Location);
        const json nova = bank.Charge(r.IdTX);
        EXPECT_EQ(nova["status"], "ATIVA");
        EXPECT_EQ(nova["valor"]["original"], "999.99");
        EXPECT_EQ(nova["chave"], c.chave);
        // Reuse keeps the transaction id and removes nothing. A replacement must have a new id and
        // must leave the old charge removed, since the payer may still hold the old code.
        if (c.reusada) {
            EXPECT_EQ(r.IdTX, atual.IdTX);
            EXPECT_EQ(Pedidos("PATCH", "/cob/").size(), removidas);
        } else {
            EXPECT_NE(r.IdTX, atual.IdTX);
            const auto remocoes = Pedidos("PATCH", "/cob/");
            ASSERT_EQ(remocoes.size(), removidas + 1) << "the old charge is removed first";
            const auto& remocao = remocoes.back();
            EXPECT_EQ(remocao.path, Sandbox("/cob/") + atual.IdTX);
            EXPECT_EQ(Corpo(remocao), (json{{"status", "REMOVIDA_PELO_USUARIO_RECEBEDOR"}}));
            EXPECT_EQ(bank.Charge(atual.IdTX)["status"], "REMOVIDA_PELO_USUARIO_RECEBEDOR");
        }
        atual = r;
    }
    int ativas = 0;
    for (const auto& pedido : Pedidos("PUT", "/cob/"))
        ativas += bank.Charge(pedido.path.substr(Sandbox("/cob/").size()))["status"] == "ATIVA";
    EXPECT_EQ(ativas, 1) << "one payable charge at a time";
}

TEST_F(PixServico, WhenTheOldChargeCannotBeQueriedOrRemovedNoNewChargeIsMade) {
    struct Case {
        const char* caso;
        const char* method;  // the request that fails
        standin::BankStandIn::Failure falha;
        const char* mensagem;  // "consultar", "cancelar", or empty: a new charge is made
        const char* estado;    // the old charge's state at the bank afterwards
    };
    const Case cases[] = {
        // clang-format off
        {"query failing", "GET", {500, "erro interno", 0}, "consultar", "ATIVA"},
        {"query timed out", "GET", {0, "", 1500}, "consultar", "ATIVA"},
        {"query answer garbled", "GET", {0, "", 0, standin::BankStandIn::Failure::Garble}, "consultar", "ATIVA"},
        {"removal refused", "PATCH", {400, R"({"title":"Cobrança inválida.","status":400,"detail":"x"})", 0},
         "cancelar", "ATIVA"},
        {"removal answer lost", "PATCH", {0, "", 1500, standin::BankStandIn::Failure::Lose}, "cancelar",
         "REMOVIDA_PELO_USUARIO_RECEBEDOR"},
        {"charge the bank does not know", "GET", {404, R"({"title":"Cobrança não encontrada","status":404})", 0}, "",
         "ATIVA"},
        // clang-format on
    };
    cfg.TimeOut = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        bank.ClearFailures();
        cob.QR_TXID.clear();
        // The amount was changed at the end of the previous round. It is put back so that the old
        // charge again differs from the 999.99 asked for later.
        cob.ValorOriginal = 1234.56;
        const TDadosQrCode antiga = TServicoPix::CriarCobrancaImediataPix(cfg, cob);
        // The rule is set after the old charge exists and names its full path, so it touches only
        // the query or removal of that charge and not the creation of a new one.
        bank.Fail(c.method, Sandbox("/cob/") + antiga.IdTX, c.falha);
        cob.QR_TXID = antiga.IdTX;
        cob.QR_IDLOCATION = antiga.idLocation;
        cob.QR_LOCATION = antiga.Location;
        cob.ValorOriginal = 999.99;  // so that the old charge is not reused
        const auto criadas = Pedidos("PUT", "/cob/").size();
        std::string erro;
        TDadosQrCode r;
        try {
            r = TServicoPix::CriarCobrancaImediataPix(cfg, cob);
        } catch (const rtl::Exception& e) {
            erro = e.Message();
        }
        // The message tells the caller which step failed and which charge is in the way. An empty
        // mensagem expects no exception at all, and erro then stays empty.
        EXPECT_EQ(erro, *c.mensagem
                            ? "Não foi possível " + std::string(c.mensagem) + " a cobrança PIX anterior (TXID " +
                                  antiga.IdTX + "); nenhuma nova cobrança foi criada"
                            : "");
        // One more PUT is expected only for the charge the bank does not know. Each of the other
        // rows must leave the count unchanged, whatever happened to the old charge.
        EXPECT_EQ(Pedidos("PUT", "/cob/").size(), criadas + (*c.mensagem ? 0 : 1));
        if (!*c.mensagem) ConferePayload(r.QrCode, r.Location);
        EXPECT_EQ(bank.Charge(antiga.IdTX)["status"], c.estado);
    }

    // Asked again, a charge the bank reports removed is gone: the new one is made.
    bank.ClearFailures();
    // The latest PATCH belongs to the row with the lost answer, since the row after it sent none.
    // Its path gives the id of a charge that is removed at the bank although the caller was told
    // the removal failed.
    cob.QR_TXID = Pedidos("PATCH", "/cob/").back().path.substr(Sandbox("/cob/").size());
    cob.QR_LOCATION = bank.Charge(cob.QR_TXID)["loc"]["location"];
    // This checks the starting point: if a later row also sent a PATCH, the id taken above could
    // belong to a charge that is still active, and the rest would test something else.
    ASSERT_EQ(bank.Charge(cob.QR_TXID)["status"], "REMOVIDA_PELO_USUARIO_RECEBEDOR");
    const TDadosQrCode nova = TServicoPix::CriarCobrancaImediataPix(cfg, cob);
    EXPECT_NE(nova.IdTX, cob.QR_TXID);
    EXPECT_EQ(bank.Charge(nova.IdTX)["status"], "ATIVA");
}

TEST_F(PixServico, AReceiverWithoutCityMakesNoChargeAtAll) {
    const TDadosQrCode primeira = TServicoPix::CriarCobrancaImediataPix(cfg, cob);
    // The city is removed only after a good charge exists, so the calls below include a reprint of
    // an active charge. Even that is refused, although the bank would have answered it.
    cfg.RecebedorCidade = "";
    cob.QR_TXID = primeira.IdTX;
    cob.QR_IDLOCATION = primeira.idLocation;
    cob.QR_LOCATION = primeira.Location;
    const auto antes = bank.Requests().size();
    for (int reimpressao = 0; reimpressao < 2; ++reimpressao) {
        SCOPED_TRACE(reimpressao);
        // All entries of a braced list must have one type, so CriarLocationPix has to keep exactly
        // the two parameters of Criacao. With another parameter, even one with a default, this
        // loop would no longer compile.
        for (auto criar : {kCriacoes[0], kCriacoes[1], &TServicoPix::CriarLocationPix}) {
            try {
                criar(cfg, cob);
                ADD_FAILURE() << "no exception";
            } catch (const ECindraPixException& e) {
                EXPECT_EQ(e.Message(), "Cidade do Recebedor não informada\r\n");
            }
        }
    }
    EXPECT_EQ(bank.Requests().size(), antes) << "refused before any request";
    EXPECT_EQ(Pedidos("PUT", "/cob/").size(), 1u);
    // The refusal comes before the step that removes an old charge, so the payer's existing code
    // still works.
    EXPECT_EQ(bank.Charge(primeira.IdTX)["status"], "ATIVA");
}

TEST_F(PixServico, WhatWouldRefuseAChargeIsRefusedBeforeAnyRequest) {
    struct Case {
        const char* caso;
        // Each row alters copies of the good configuration and charge, so it breaks one thing at a
        // time and leaves nothing behind for the next row.
        std::function<void(TConfiguracaoPix&, TCobranca&)> mudar;
        bool imediata, vencimento;  // the creations that refuse it
        std::string mensagem;
    };
    // The two flags say which creation looks at the altered field: fine, interest, discount and
    // due date matter only to due-date charges, the expiry only to immediate ones. The CPF of
    // eleven ones has correct check digits by the arithmetic, so it needs a rule of its own. The
    // day after 9999-12-31 would be written with a five-digit year.
    const Case cases[] = {
        {"payer without document", [](auto&, auto& c) { c.CompradorDocumento = "não tem"; }, true, true,
         "Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ"},
        {"no amount", [](auto&, auto& c) { c.ValorOriginal = 0; }, true, true,
         "Valor original da cobrança PIX deve ser maior que zero: 0.00"},
        {"negative amount", [](auto&, auto& c) { c.ValorOriginal = -1; }, true, true,
         "Valor original da cobrança PIX deve ser maior que zero: -1.00"},
        {"amount beyond ten digits", [](auto&, auto& c) { c.ValorOriginal = 1e11; }, true, true,
         "Valor original da cobrança PIX excede o limite do PIX: 100000000000.00"},
        {"negative fine", [](auto&, auto& c) { c.MultaValorPerc = -2; }, false, true,
         "Valor da multa da cobrança PIX não pode ser negativo: -2.00"},
        {"unknown interest", [](auto&, auto& c) { c.JurosModaliade = 9; }, false, true,
         "Modalidade de juros da cobrança PIX inválida: 9"},
        {"unknown discount", [](auto&, auto& c) { c.DescontoModaliade = -1; }, false, true,
         "Modalidade de desconto da cobrança PIX inválida: -1"},
        {"no due date", [](auto&, auto& c) { c.Vencimento = 0; }, false, true,
         "Data de vencimento da cobrança PIX não informada"},
        {"negative days after due date", [](auto&, auto& c) { c.DiasPagarAposVenc = -1; }, false, true,
         "Dias para pagar após o vencimento da cobrança PIX não podem ser negativos: -1"},
        {"negative expiry", [](auto&, auto& c) { c.TempoExpiracao = -1; }, true, false,
         "Tempo de expiração da cobrança PIX não pode ser negativo: -1"},
        {"receiver without name", [](auto& f, auto&) { f.RecebedorNome = "東京商店"; }, true, true,
         "Nome do Recebedor não informado\r\n"},
        // What the bank's rules would refuse.
        {"payer document of 10 digits", [](auto&, auto& c) { c.CompradorDocumento = "5299822472"; }, true, true,
         "Documento do devedor deve ser um CPF de 11 dígitos ou um CNPJ de 14: 5299822472"},
        {"payer document of 12 digits", [](auto&, auto& c) { c.CompradorDocumento = "529982247250"; }, true, true,
         "Documento do devedor deve ser um CPF de 11 dígitos ou um CNPJ de 14: 529982247250"},
        {"payer document of 15 digits", [](auto&, auto& c) { c.CompradorDocumento = "114447770001610"; }, true, true,
         "Documento do devedor deve ser um CPF de 11 dígitos ou um CNPJ de 14: 114447770001610"},
        {"CPF with wrong check digits", [](auto&, auto& c) { c.CompradorDocumento = "529.982.247-52"; }, true, true,
         "CPF do devedor inválido: 52998224752"},
        {"CPF of one repeated digit", [](auto&, auto& c) { c.CompradorDocumento = "111.111.111-11"; }, true, true,
         "CPF do devedor inválido: 11111111111"},
        {"CNPJ with wrong check digits", [](auto&, auto& c) { c.CompradorDocumento = "11.444.777/0001-16"; }, true,
         true, "CNPJ do devedor inválido: 11444777000116"},
        {"due date in the year 10000", [](auto&, auto& c) { c.Vencimento = rtl::EncodeDate(9999, 12, 31) + 1; }, false,
         true, "Data de vencimento da cobrança PIX fora do que o PIX aceita: 10000-01-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        // Both creations run for every row, so a check that is too wide shows as well: the
        // creation that does not use the field has to succeed with no message.
        for (bool imediata : {true, false}) {
            TConfiguracaoPix f = cfg;
            TCobranca b = cob;
            c.mudar(f, b);
            std::string erro;
            try {
                imediata ? TServicoPix::CriarCobrancaImediataPix(f, b) : TServicoPix::CriarCobrancaVencimentoPix(f, b);
            } catch (const rtl::Exception& e) {
                erro = e.Message();
            }
            EXPECT_EQ(erro, (imediata ? c.imediata : c.vencimento) ? c.mensagem : "") << (imediata ? "cob" : "cobv");
        }
    }
    // The refusals send nothing; the charges that were not refused went out.
    for (const auto& r : bank.Requests()) EXPECT_NE(r.method, "PATCH");
    // Five rows refuse only the due-date charge and so send an immediate one: fine, interest,
    // discount, missing due date and days after it. The year 10000 adds a sixth immediate charge,
    // and the negative expiry one due-date charge, which makes seven. A new row that only one
    // creation refuses raises this number.
    EXPECT_EQ(Pedidos("PUT", "/cob/").size() + Pedidos("PUT", "/cobv/").size(), 7u);
}

TEST_F(PixServico, ALocationTheBankAnswersOverPlainHttpGivesNoPayload) {
    // Turned into an https payload, the code would point the payer's bank at
    // an address the bank never gave.
    bank.SendCopiaECola = false;
    // The canned answer is a success in every respect except the scheme of the location, so the
    // exception can come only from the check on the address.
    bank.Fail("POST", Sandbox("/loc"),
              {201, R"({"id":7,"location":"http://pix.standin.example/qr/v2/7","tipoCob":"cob"})", 0});
    try {
        const TDadosQrCode r = TServicoPix::CriarLocationPix(cfg, cob);
        ADD_FAILURE() << "a payload: " << r.QrCode;
    } catch (const ECindraPixException& e) {
        // The message repeats the address received. The exception also keeps this case apart from
        // a failed creation, which would return empty fields.
        EXPECT_EQ(e.Message(), "URL da location não usa HTTPS: http://pix.standin.example/qr/v2/7\r\n");
    }
}
