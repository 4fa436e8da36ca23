// A slip's PIX operations against the bank's stand-in: the settings made
// into the facade's records, Gerar, the identifiers each call leaves, the
// cancellation before a new due-date charge, and the queries that never
// raise.
#include <functional>
#include <regex>

#include "PixSlipFixture.h"
#include "pix/SchemaJson.h"
#include "support/BRCodeCheck.h"
#include "support/LeitorBRCode.h"

using namespace boleto;
using nlohmann::json;
using pixtest::Sandbox;

namespace {

// Google Test builds a new fixture for each test, so request counts and stored ids start from
// nothing every time. A test that loops over cases keeps one bank and one title, and must reset by
// hand what the last round left.
class PixTitulo : public ::testing::Test {
protected:
    standin::BankStandIn bank{pixtest::Pki::Get().server, pixtest::Pki::Get().ca};
    // Takes the bank by its constructor, so it has to be declared after it. Members are destroyed
    // in reverse order, which ends the deployment while the bank still exists.
    pixtest::StandInDeployment implantacao{bank};
    TboTitulo t;

    // PreencherPix leaves TXID, idLocation and Location alone, so a test's first call works on a
    // slip with no earlier charge to read or cancel.
    void SetUp() override { pixslip::PreencherPix(t.EmissaoQrCode, bank); }

    // Returns a list of its own, so a size taken before a call can be compared with one taken
    // after it. The closing slash in a prefix such as "/cob/" matters: without it the due-date
    // paths under "/cobv/" would begin with it too.
    std::vector<standin::Recorded> Pedidos(const std::string& method, const std::string& prefixo) const {
        return pixtest::SandboxRequests(bank, method, prefixo);
    }
    // Stores a result's identifiers back into the settings, as a caller does.
    void Guardar(const TQrCodePIX& r) {
        // A successful call leaves TXID empty in the settings, so without this step the next call
        // would not know of the earlier charge and could neither cancel nor reuse it. The QR code
        // is not copied: only the ids go back.
        t.EmissaoQrCode.TXID = r.IdTX;
        t.EmissaoQrCode.idLocation = r.idLocation;
        t.EmissaoQrCode.Location = r.Location;
    }
};

// Marker values for the four fields that Igual compares. A test puts them in the title's result
// before a call, so that a field the call cleared can be told from one it left alone.
TQrCodePIX Preenchido() {
    TQrCodePIX q;
    q.idLocation = "5";
    q.Location = "pix.banco.example/qr/v2/antigo";
    q.QrCode = "000201antigo";
    q.IdTX = "ANTIGO";
    return q;
}

// Compares field by field. A field added to TQrCodePIX has to be added here as well, or
// differences in it go unseen by Vazio and by the tests that expect an untouched result.
bool Igual(const TQrCodePIX& a, const TQrCodePIX& b) {
    return a.idLocation == b.idLocation && a.Location == b.Location && a.QrCode == b.QrCode && a.IdTX == b.IdTX;
}

bool Vazio(const TQrCodePIX& q) { return Igual(q, TQrCodePIX()); }

// Used with regex_match, which needs the whole string to fit: 31 or 33 characters, or a lower-case
// letter, are refused.
const std::regex kTxid("[0-9A-F]{32}");

}  // namespace

TEST_F(PixTitulo, WithoutGerarThereIsNoPix) {
    // Only 1 turns PIX on. The values 2 and -1 are here because a check for "not zero" or "greater
    // than zero" would let at least one of them through.
    for (int gerar : {0, 2, -1}) {
        SCOPED_TRACE(gerar);
        t.EmissaoQrCode.Gerar = gerar;
        t.EmissaoQrCode.TXID = "ANTIGO";
        t.EmissaoQrCode.idLocation = "5";
        using Metodo = TQrCodePIX& (TboTitulo::*)();
        for (Metodo criar :
             {&TboTitulo::GerarCobrancaPix, &TboTitulo::GerarCobrancaImediataPix, &TboTitulo::GerarLocationPix}) {
            // Filled again for each method, since the one before has emptied it. Otherwise a
            // method that did nothing would still pass the check for an empty result.
            t.QRCodePix = Preenchido();
            TQrCodePIX& r = (t.*criar)();
            EXPECT_EQ(&r, &t.QRCodePix) << "the title's own result";
            EXPECT_TRUE(Vazio(r));
        }
        t.QRCodePix = Preenchido();
        EXPECT_TRUE(Igual(t.ConsultarLocation(), Preenchido())) << "a query leaves the result alone";
        // Even with PIX off the caller gets an object and not a null pointer, so it can read the
        // payment status without a test of its own.
        const auto consulta = t.ConsultarCobrancaImediataTXId();
        ASSERT_NE(consulta, nullptr);
        EXPECT_TRUE(Vazio(consulta->QrCodePIX));
        EXPECT_EQ(consulta->DadosPagamento.Status, pix::stcNENHUM);
        EXPECT_EQ(t.EmissaoQrCode.TXID, "ANTIGO");
    }
    // Checked once after the loop and over every path, so it also rules out a token request for
    // any of the three values.
    EXPECT_TRUE(bank.Requests().empty());
}

TEST_F(PixTitulo, ADueDateChargeReplacesTheOneItCancelled) {
    // A copy, not a reference: the method returns the title's own QRCodePix, which the second call
    // overwrites. With a reference, the later comparison of the two ids would compare an object
    // with itself.
    const TQrCodePIX primeira = t.GerarCobrancaPix();
    ASSERT_TRUE(std::regex_match(primeira.IdTX, kTxid)) << primeira.IdTX;
    EXPECT_TRUE(Pedidos("PATCH", "/cobv/").empty()) << "no old charge, nothing cancelled";
    const json enviado = json::parse(Pedidos("PUT", "/cobv/").back().body);
    // Compares the whole object, so a member too many in "calendario" fails as surely as a wrong
    // one. The 30 comes from DiasPagarAposVenc.
    EXPECT_EQ(enviado["calendario"], (json{{"dataDeVencimento", "2025-03-10"}, {"validadeAposVencimento", 30}}));
    // The rate is sent as text with two decimals: the 0.033 of the settings becomes "0.03".
    EXPECT_EQ(enviado["valor"]["juros"], (json{{"modalidade", 2}, {"valorPerc", "0.03"}}));
    EXPECT_EQ(t.EmissaoQrCode.TXID, "");

    // This is what makes the second call a replacement. The first call left TXID empty, so without
    // it a second charge would be made beside the first.
    Guardar(primeira);
    const TQrCodePIX& segunda = t.GerarCobrancaPix();
    EXPECT_EQ(bank.Charge(primeira.IdTX)["status"], "REMOVIDA_PELO_USUARIO_RECEBEDOR");
    EXPECT_EQ(Pedidos("PATCH", "/cobv/").back().path, Sandbox("/cobv/" + primeira.IdTX));
    EXPECT_NE(segunda.IdTX, primeira.IdTX);
    EXPECT_EQ(bank.Charge(segunda.IdTX)["status"], "ATIVA");
    EXPECT_EQ(segunda.QrCode, bank.Charge(segunda.IdTX)["pixCopiaECola"]);
    EXPECT_EQ(t.EmissaoQrCode.TXID, "");
    EXPECT_TRUE(testsupport::LerBRCode(segunda.QrCode).crcValido);
    EXPECT_TRUE(testsupport::BRCodeValido(segunda.QrCode));
}

// The rule under test: a new due-date charge is created only when the old one is known to be out
// of the way. Each case blocks that at a different point, and each must end in an exception with
// no further PUT.
TEST_F(PixTitulo, WithoutAConfirmedCancellationNoNewChargeIsMade) {
    struct Case {
        const char* caso;
        standin::BankStandIn::Failure falha;
        bool paga;
        // The wrong secret stops the flow at the token request, before anything about the old
        // charge is asked or changed.
        bool credenciaisRecusadas;
        bool remocaoEnviada;  // from then on its code may no longer be payable
    };
    const Case cases[] = {
        // clang-format off
        {"refused", {400, R"({"title":"Cobrança inválida.","status":400,"detail":"não pode ser removida"})", 0}, false, false, true},
        {"failing", {500, "erro interno", 0}, false, false, true},
        {"already paid", {}, true, false, false},
        {"credentials refused", {}, false, true, false},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        bank.ClearFailures();
        // The round before ended with its old charge still stored here. Cleared, this round's
        // first call makes a fresh charge and does not try to replace that one.
        t.EmissaoQrCode.TXID.clear();
        t.EmissaoQrCode.ClientSecret = bank.ClientSecret;
        const TQrCodePIX antiga = t.GerarCobrancaPix();
        Guardar(antiga);
        // A status of zero means that the case plans no failed answer. Those cases rely on the
        // payment or on the wrong secret below.
        if (c.falha.status) bank.Fail("PATCH", Sandbox("/cobv/"), c.falha);
        if (c.paga) bank.Conclude(antiga.IdTX, "1234.56", "E123", "2025-03-01T10:00:00Z");
        t.EmissaoQrCode.ClientSecret = c.credenciaisRecusadas ? "outro" : bank.ClientSecret;
        // Counted after the old charge was made, so an equal count at the end proves that the
        // failed replacement sent no creation.
        const auto criadas = Pedidos("PUT", "/cobv/").size();
        try {
            t.GerarCobrancaPix();
            ADD_FAILURE() << "no exception";
        } catch (const rtl::Exception& e) {
            // A refused token reaches the caller as the plain HTTP error of the POST. The other
            // cases are reported as a cancellation that failed, with the old TXID in the text so
            // that the charge can be found.
            EXPECT_EQ(e.Message(), c.credenciaisRecusadas
                                       ? "Erro HTTP: 401, Metodo: POST, URL: " + bank.Url() + "/api/jwt"
                                       : "Não foi possível cancelar a cobrança PIX anterior (TXID " + antiga.IdTX +
                                             "); nenhuma nova cobrança foi criada");
        }
        EXPECT_EQ(Pedidos("PUT", "/cobv/").size(), criadas) << "nothing created";
        EXPECT_EQ(bank.Charge(antiga.IdTX)["status"], c.paga ? "CONCLUIDA" : "ATIVA");
        EXPECT_EQ(t.EmissaoQrCode.TXID, antiga.IdTX) << "kept for a retry";
        EXPECT_EQ(t.QRCodePix.IdTX, antiga.IdTX);
        EXPECT_EQ(t.QRCodePix.Location, antiga.Location);
        // Once the removal was sent its outcome is in doubt, so the code is withdrawn although
        // this bank still has the charge active. If no removal went out, the old code stays as it
        // was.
        EXPECT_EQ(t.QRCodePix.QrCode, c.remocaoEnviada ? "" : antiga.QrCode);
    }
}

TEST_F(PixTitulo, ARemovalWhoseAnswerWasLostLetsTheRetryGoOnToTheNewCharge) {
    for (auto then : {standin::BankStandIn::Failure::Lose, standin::BankStandIn::Failure::Garble}) {
        SCOPED_TRACE(then);
        bank.ClearFailures();
        t.EmissaoQrCode.TXID.clear();
        const TQrCodePIX antiga = t.GerarCobrancaPix();
        Guardar(antiga);
        // Set only after the old charge exists, so that the first call has the normal time. The
        // removal's answer is given 1500 ms against these 700, so a lost answer comes after the
        // client has stopped waiting.
        t.EmissaoQrCode.TimeOut = 700;
        bank.Fail("PATCH", Sandbox("/cobv/"), {0, "", 1500, then});
        EXPECT_THROW(t.GerarCobrancaPix(), rtl::Exception);
        EXPECT_EQ(bank.Charge(antiga.IdTX)["status"], "REMOVIDA_PELO_USUARIO_RECEBEDOR") << "the bank did it";
        EXPECT_EQ(t.QRCodePix.QrCode, "") << "no code of a removed charge";
        // The kept id is what lets the retry go on: it starts again from this charge, which the
        // bank now has as removed, and moves on to a new one.
        EXPECT_EQ(t.EmissaoQrCode.TXID, antiga.IdTX);

        bank.ClearFailures();
        t.EmissaoQrCode.TimeOut = 5000;
        const TQrCodePIX nova = t.GerarCobrancaPix();
        EXPECT_NE(nova.IdTX, antiga.IdTX);
        EXPECT_EQ(bank.Charge(nova.IdTX)["status"], "ATIVA");
        EXPECT_EQ(nova.QrCode, bank.Charge(nova.IdTX)["pixCopiaECola"]);
    }
}

// A first charge without a confirmed answer does not raise, unlike a replacement: the call returns
// with an empty code and the chosen id in QRCodePix. The retry has to ask the bank about that id
// before it creates anything.
TEST_F(PixTitulo, ALostAnswerToANewChargeIsTakenOnTheRetryAndNotMadeAgain) {
    using Metodo = TQrCodePIX& (TboTitulo::*)();
    struct Case {
        const char* caso;
        Metodo criar;
        const char* recurso;
        standin::BankStandIn::Failure::Then then;
    };
    const Case cases[] = {
        {"due date, answer lost", &TboTitulo::GerarCobrancaPix, "/cobv/", standin::BankStandIn::Failure::Lose},
        {"due date, answer garbled", &TboTitulo::GerarCobrancaPix, "/cobv/", standin::BankStandIn::Failure::Garble},
        {"immediate, answer lost", &TboTitulo::GerarCobrancaImediataPix, "/cob/", standin::BankStandIn::Failure::Lose},
        {"immediate, answer garbled", &TboTitulo::GerarCobrancaImediataPix, "/cob/",
         standin::BankStandIn::Failure::Garble},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        bank.ClearFailures();
        // Each round must begin as a slip's first charge. An id left by the round before would
        // turn the call into a reuse or a replacement, which sends other requests and reports
        // failures in another way.
        t.EmissaoQrCode.TXID.clear();
        t.EmissaoQrCode.idLocation.clear();
        t.EmissaoQrCode.Location.clear();
        // Emptied so that the id read after the failed call can only come from that call.
        t.QRCodePix = TQrCodePIX();
        t.EmissaoQrCode.TimeOut = 700;
        bank.Fail("PUT", Sandbox(c.recurso), {0, "", 1500, c.then});
        EXPECT_EQ((t.*c.criar)().QrCode, "") << "a first charge not confirmed: no code";
        const std::string feita = t.QRCodePix.IdTX;
        ASSERT_TRUE(std::regex_match(feita, kTxid)) << "the slip knows the id before it is sent: " << feita;
        EXPECT_EQ(bank.Charge(feita)["status"], "ATIVA") << "the bank made it";

        bank.ClearFailures();
        t.EmissaoQrCode.TimeOut = 5000;
        // The id goes back into the settings as a caller would do it. The next test retries
        // without this step, from what the title itself stored.
        Guardar(t.QRCodePix);
        const auto criadas = Pedidos("PUT", c.recurso).size();
        const TQrCodePIX r = (t.*c.criar)();
        EXPECT_EQ(r.IdTX, feita) << "the charge the bank made is the slip's";
        EXPECT_EQ(r.QrCode, bank.Charge(feita)["pixCopiaECola"]);
        EXPECT_EQ(Pedidos("PUT", c.recurso).size(), criadas) << "no second charge";
        // The retry's last GET names the very id of the unconfirmed charge, which is how it learns
        // that the charge exists and needs no second PUT.
        EXPECT_EQ(Pedidos("GET", c.recurso).back().path, Sandbox(c.recurso + feita)) << "read first";
    }
}

TEST_F(PixTitulo, ANewChargeTheBankNeverGotIsCreatedUnderItsOwnIdOnTheRetry) {
    // With a 503 the bank does no work, so here the id is known to the slip alone. In the
    // lost-answer cases above, the bank had already made the charge.
    bank.Fail("PUT", Sandbox("/cobv/"), {503, R"({"title":"Indisponível","status":503})", 0});
    EXPECT_EQ(t.GerarCobrancaPix().QrCode, "");
    const std::string escolhida = t.QRCodePix.IdTX;
    ASSERT_TRUE(std::regex_match(escolhida, kTxid));
    EXPECT_TRUE(bank.Charge(escolhida).is_null());

    bank.ClearFailures();
    // No Guardar before this call: the failed one has left its chosen id in the settings. A new id
    // here could give two payable charges if the first request still arrived late.
    const TQrCodePIX r = t.GerarCobrancaPix();  // the settings as the slip left them
    EXPECT_EQ(r.IdTX, escolhida) << "a creation still on its way is refused as a repeat, never made twice";
    EXPECT_EQ(bank.Charge(escolhida)["status"], "ATIVA");
    EXPECT_EQ(Pedidos("PUT", "/cobv/").back().path, Sandbox("/cobv/" + escolhida));
}

TEST_F(PixTitulo, AnActiveImmediateChargeIsReused) {
    const TQrCodePIX primeira = t.GerarCobrancaImediataPix();
    ASSERT_TRUE(std::regex_match(primeira.IdTX, kTxid));
    EXPECT_EQ(json::parse(Pedidos("PUT", "/cob/").back().body)["calendario"]["expiracao"], 86400);
    Guardar(primeira);
    const TQrCodePIX& reusada = t.GerarCobrancaImediataPix();
    EXPECT_EQ(reusada.IdTX, primeira.IdTX);
    EXPECT_EQ(reusada.Location, primeira.Location);
    // Counts the whole test, so the only PUT is the one that made the charge and the second call
    // created nothing.
    EXPECT_EQ(Pedidos("PUT", "/cob/").size(), 1u);
    EXPECT_EQ(reusada.QrCode, primeira.QrCode) << "the same code at every print";
    EXPECT_TRUE(testsupport::BRCodeValido(reusada.QrCode));
    // Reuse ends like a creation, with TXID cleared. A caller that wants the same charge at the
    // next print has to store the ids again.
    EXPECT_EQ(t.EmissaoQrCode.TXID, "");
}

TEST_F(PixTitulo, ALocationIsCreatedOrItsPayloadBuiltFromTheStoredOne) {
    const TQrCodePIX& criada = t.GerarLocationPix();
    EXPECT_EQ(Pedidos("POST", "/loc").size(), 1u);
    // The slip keeps the location's id as text while the bank looks it up by number, hence the
    // conversion.
    EXPECT_EQ(criada.Location, bank.Location(std::stoll(criada.idLocation))["location"]);
    EXPECT_TRUE(testsupport::LerBRCode(criada.QrCode).crcValido);
    EXPECT_TRUE(testsupport::BRCodeValido(criada.QrCode));

    struct Case {
        const char* id;
        const char* location;
        const char* txid;
        bool payload;
    };
    const Case cases[] = {
        {" 12 ", "pix.banco.example/qr/v2/12", "TXGUARDADO", true},
        {" 12 ", "pix.banco.example/qr/v2/12", "", true},
        {"12", "", "TXGUARDADO", false},  // an id without its location: nothing to point at
    };
    // Taken after the one real creation, so the equality at the end covers just the stored
    // locations, including any token request.
    const auto antes = bank.Requests().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + "|" + c.location + "|" + c.txid);
        t.EmissaoQrCode.idLocation = c.id;
        t.EmissaoQrCode.Location = c.location;
        t.EmissaoQrCode.TXID = c.txid;
        const TQrCodePIX& r = t.GerarLocationPix();
        EXPECT_EQ(r.IdTX, c.txid) << "the stored transaction id is kept";
        EXPECT_EQ(t.EmissaoQrCode.TXID, c.txid);
        // Without its address the id is of no use for a payload, so the result is emptied except
        // for the transaction id, which is still carried over.
        if (!c.payload) {
            EXPECT_EQ(r.QrCode, "");
            EXPECT_EQ(r.idLocation, "");
            EXPECT_EQ(r.Location, "");
            continue;
        }
        // The id comes back exactly as stored: " 12 " keeps its spaces.
        EXPECT_EQ(r.idLocation, c.id);
        EXPECT_EQ(r.Location, c.location);
        const auto lido = testsupport::LerBRCode(r.QrCode);
        EXPECT_TRUE(lido.crcValido) << r.QrCode;
        EXPECT_TRUE(testsupport::BRCodeValido(r.QrCode));
        // In a BR Code, field 26 holds the PIX account data and its subfield 25 the address of a
        // dynamic charge. Subfield 05 of field 62 is the transaction reference, where "***" stands
        // when none is given in the code itself.
        EXPECT_EQ(lido.campos["26"]["25"], c.location);
        EXPECT_EQ(lido.campos["62"]["05"], "***") << "the transaction id stays in the location";
    }
    EXPECT_EQ(bank.Requests().size(), antes) << "stored locations send nothing";
}

TEST_F(PixTitulo, LocationQueriesNeverRaise) {
    const TQrCodePIX criada = t.GerarLocationPix();
    struct Case {
        const char* id;
        bool consulta;
    };
    // Empty, not a number, zero and negative: none of them can be the id of a location, so the
    // query ends before any request, even for a token.
    const Case cases[] = {{"", false}, {"abc", false}, {"0", false}, {"-3", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        t.QRCodePix = Preenchido();
        t.EmissaoQrCode.idLocation = c.id;
        t.EmissaoQrCode.TXID = "GUARDADO";
        const auto antes = bank.Requests().size();
        const TQrCodePIX& r = t.ConsultarLocation();
        EXPECT_EQ(r.QrCode, "");
        // Only the code is dropped here. With Gerar off, the first test expects the same query to
        // leave the code in place too.
        TQrCodePIX esperado = Preenchido();
        esperado.QrCode.clear();
        EXPECT_TRUE(Igual(r, esperado)) << "the other fields stay";
        EXPECT_EQ(bank.Requests().size(), antes);
        EXPECT_EQ(t.EmissaoQrCode.TXID, "GUARDADO");
    }

    t.EmissaoQrCode.idLocation = criada.idLocation;
    const TQrCodePIX& r = t.ConsultarLocation();
    EXPECT_EQ(r.idLocation, criada.idLocation);
    EXPECT_EQ(r.Location, criada.Location);
    EXPECT_TRUE(testsupport::LerBRCode(r.QrCode).crcValido);
    EXPECT_TRUE(testsupport::BRCodeValido(r.QrCode));
    // The loop left "GUARDADO" in TXID. The rejected ids did not touch it, but a query that gets
    // its answer does clear it.
    EXPECT_EQ(t.EmissaoQrCode.TXID, "");

    t.EmissaoQrCode.ClientSecret = "outro";  // the query's authentication fails
    t.EmissaoQrCode.idLocation = criada.idLocation;
    t.QRCodePix = Preenchido();
    // The failed login is not reported by an exception. The empty code is what the caller has to
    // look at.
    EXPECT_NO_THROW(t.ConsultarLocation());
    EXPECT_EQ(t.QRCodePix.QrCode, "");
}

TEST_F(PixTitulo, AnImmediateChargeIsQueriedWithItsPayment) {
    const TQrCodePIX cobranca = t.GerarCobrancaImediataPix();
    // The amount paid differs from the slip's 1234.56, so the value read further down can only
    // come from the payment. Given as "10.5", it stands as "10.50" in the bank's JSON and as 10.5
    // in the record.
    bank.Conclude(cobranca.IdTX, "10.5", "E60701190202503101403DY4ZKY5N4JQ", "2025-03-10T14:03:33.902-03:00");
    t.EmissaoQrCode.idLocation = cobranca.idLocation;
    t.EmissaoQrCode.Location = cobranca.Location;
    // With no transaction id stored, the query has to go from the location to the id the bank
    // answers for it, and from there to the charge.
    t.EmissaoQrCode.TXID = "";

    std::unique_ptr<TConsultaImediata> consulta = t.ConsultarCobrancaImediataTXId();
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(t.EmissaoQrCode.TXID, cobranca.IdTX) << "set back to the id queried";
    EXPECT_EQ(consulta->ConsultaJson, cobranca.IdTX) << "the location's answered transaction id";
    EXPECT_EQ(consulta->QrCodePIX.IdTX, cobranca.IdTX);
    EXPECT_EQ(consulta->QrCodePIX.Location, cobranca.Location);
    // Refers into the query's result, so it must not be read after the reset below.
    const auto& p = consulta->DadosPagamento;
    EXPECT_EQ(p.Status, pix::stcCONCLUIDA);
    EXPECT_EQ(p.Valor, 10.5);
    EXPECT_EQ(p.endToEndId, "E60701190202503101403DY4ZKY5N4JQ");
    // The offset is applied: 14:03:33.902 at -03:00 is 17:03:33.902 in UTC, and both texts must
    // give the same moment.
    EXPECT_EQ(p.DataHora, pix::LerDataHoraPix("2025-03-10T17:03:33.902Z"));
    EXPECT_EQ(json::parse(p.Retorno)["pix"][0]["valor"], "10.50");
    // Parsed before comparing, so spacing and the order of members do not count.
    EXPECT_EQ(json::parse(consulta->RetornoJson), json::parse(p.Retorno));

    // The result is the caller's alone: it outlives the facade's objects, and
    // freeing it leaves the title's result usable.
    EXPECT_EQ(consulta->CobCompleta.txid, cobranca.IdTX);
    ASSERT_EQ(consulta->CobCompleta.pix.size(), 1u);
    EXPECT_EQ(consulta->CobCompleta.pix[0].endToEndId, "E60701190202503101403DY4ZKY5N4JQ");
    EXPECT_NE(&consulta->QrCodePIX, &t.QRCodePix);
    // Freed before the title is used again. If the two shared an object, the checks after this
    // would read freed memory.
    consulta.reset();
    EXPECT_EQ(t.QRCodePix.IdTX, cobranca.IdTX);
    EXPECT_TRUE(testsupport::BRCodeValido(t.GerarLocationPix().QrCode));
    EXPECT_TRUE(testsupport::LerBRCode(t.QRCodePix.QrCode).crcValido);
}

TEST_F(PixTitulo, QueriesOfAChargeNeverRaise) {
    // The text cannot be turned into a number. That error is caught inside the query, and the
    // caller still receives a result, with the fields of an unfilled one.
    t.EmissaoQrCode.idLocation = "abc";
    t.QRCodePix = Preenchido();
    std::unique_ptr<TConsultaImediata> consulta;
    ASSERT_NO_THROW(consulta = t.ConsultarCobrancaImediataTXId());
    EXPECT_TRUE(Vazio(consulta->QrCodePIX)) << "the conversion error ends the query before anything is copied";
    EXPECT_EQ(consulta->ConsultaJson, "");

    t.EmissaoQrCode.idLocation = "";
    t.EmissaoQrCode.ClientSecret = "outro";
    ASSERT_NO_THROW(consulta = t.ConsultarCobrancaImediataTXId());
    EXPECT_EQ(consulta->DadosPagamento.Status, pix::stcNENHUM);
}

TEST_F(PixTitulo, CreationErrorsReachTheCaller) {
    // Holds no digit at all, and is answered with the message for a missing document.
    t.EmissaoQrCode.CompradorDocumento = "sem número";
    using Metodo = TQrCodePIX& (TboTitulo::*)();
    for (Metodo criar : {&TboTitulo::GerarCobrancaPix, &TboTitulo::GerarCobrancaImediataPix}) {
        try {
            (t.*criar)();
            ADD_FAILURE();
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), "Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ");
        }
    }
    t.EmissaoQrCode.ChavePIX = "sem-arroba";
    EXPECT_THROW(t.GerarLocationPix(), pix::ECindraPixException);
    // The checks come before the login, so a refused slip does not even cost a token request.
    EXPECT_TRUE(bank.Requests().empty());
}

TEST_F(PixTitulo, AStoredLocationWhoseReceiverCannotBeWrittenGivesNoQrCode) {
    struct Case {
        const char* nome;
        const char* cidade;
        const char* mensagem;
    };
    const Case cases[] = {
        {"Frigorífico Vorla Ltda", "", "Cidade do Recebedor não informada\r\n"},
        {"", "Uberaba", "Nome do Recebedor não informado\r\n"},
        {"東京商店", "Uberaba", "Nome do Recebedor não informado\r\n"},
    };
    // Id and address are both stored and complete, so the receiver's data is all that can stop the
    // payload. The name in Japanese characters gets the same message as an empty one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mensagem);
        t.EmissaoQrCode.RecebedorNome = c.nome;
        t.EmissaoQrCode.RecebedorCidade = c.cidade;
        t.EmissaoQrCode.idLocation = "12";
        t.EmissaoQrCode.Location = "pix.banco.example/qr/v2/12";
        t.EmissaoQrCode.TXID = "7978C0C97EA847E78E8849634473C1F1";
        t.QRCodePix = Preenchido();
        try {
            const TQrCodePIX& r = t.GerarLocationPix();
            ADD_FAILURE() << "a payload: " << r.QrCode;
        } catch (const pix::ECindraPixException& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
        // The marker code was set just before the call, so this shows that the old code is dropped
        // even when the call ends in an exception.
        EXPECT_EQ(t.QRCodePix.QrCode, "") << "no code of before stays to be printed";
    }
    EXPECT_TRUE(bank.Requests().empty());
}

// The checks of a replacement must all run before the cancellation. Were one of them to fail
// later, the old charge would be gone and no new one made.
TEST_F(PixTitulo, AReplacementItsChecksRefuseLeavesTheOldChargeAsItWas) {
    const TQrCodePIX antiga = t.GerarCobrancaPix();
    Guardar(antiga);
    struct Case {
        const char* caso;
        std::function<void(TEmissaoQrCode&)> mudar;
        std::string mensagem;
    };
    // The documents are checked on their digits alone: "11.444.777/0001-610" is refused as 15
    // digits. For the last case, one day after 9999-12-31 gives 10000-01-01.
    const Case cases[] = {
        {"payer without document", [](TEmissaoQrCode& e) { e.CompradorDocumento = ""; },
         "Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ"},
        {"no amount", [](TEmissaoQrCode& e) { e.ValorOriginal = 0; },
         "Valor original da cobrança PIX deve ser maior que zero: 0.00"},
        {"no due date", [](TEmissaoQrCode& e) { e.Vencimento = 0; },
         "Data de vencimento da cobrança PIX não informada"},
        {"receiver without city", [](TEmissaoQrCode& e) { e.RecebedorCidade = ""; },
         "Cidade do Recebedor não informada\r\n"},
        // What the bank's rules refuse is refused here, before the old charge
        // is cancelled for a new one the bank would not make.
        {"payer document of 10 digits", [](TEmissaoQrCode& e) { e.CompradorDocumento = "1234567890"; },
         "Documento do devedor deve ser um CPF de 11 dígitos ou um CNPJ de 14: 1234567890"},
        {"payer document of 12 digits", [](TEmissaoQrCode& e) { e.CompradorDocumento = "123456789012"; },
         "Documento do devedor deve ser um CPF de 11 dígitos ou um CNPJ de 14: 123456789012"},
        {"payer document of 15 digits", [](TEmissaoQrCode& e) { e.CompradorDocumento = "11.444.777/0001-610"; },
         "Documento do devedor deve ser um CPF de 11 dígitos ou um CNPJ de 14: 114447770001610"},
        {"CPF with a wrong check digit", [](TEmissaoQrCode& e) { e.CompradorDocumento = "123.456.789-00"; },
         "CPF do devedor inválido: 12345678900"},
        {"CNPJ with a wrong check digit", [](TEmissaoQrCode& e) { e.CompradorDocumento = "11.444.777/0001-60"; },
         "CNPJ do devedor inválido: 11444777000160"},
        {"due date in the year 10000", [](TEmissaoQrCode& e) { e.Vencimento = rtl::EncodeDate(9999, 12, 31) + 1; },
         "Data de vencimento da cobrança PIX fora do que o PIX aceita: 10000-01-01"},
    };
    const auto antes = bank.Requests().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        // The whole record is kept so that each case spoils a single setting. It is put back only
        // after the checks, because it holds the old TXID and would hide the loss of it.
        const TEmissaoQrCode guardada = t.EmissaoQrCode;
        c.mudar(t.EmissaoQrCode);
        try {
            t.GerarCobrancaPix();
            ADD_FAILURE() << "no exception";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
        EXPECT_EQ(t.EmissaoQrCode.TXID, antiga.IdTX) << "kept: the old charge is still the slip's";
        EXPECT_TRUE(Igual(t.QRCodePix, antiga)) << "its code is still payable";
        t.EmissaoQrCode = guardada;
    }
    EXPECT_EQ(bank.Requests().size(), antes) << "nothing cancelled, nothing sent";
    EXPECT_EQ(bank.Charge(antiga.IdTX)["status"], "ATIVA");
}

// The GET and the PATCH succeed and the PUT alone fails, so the old charge is already removed when
// the error comes. The slip is then left with no payable charge, and the exception has to say so.
TEST_F(PixTitulo, AReplacementTheBankRefusesAfterTheCancellationIsRaisedAndLeavesNoCode) {
    struct Case {
        const char* caso;
        standin::BankStandIn::Failure falha;
        // The reason is built from the bank's answer. A JSON body gives its title and detail; a
        // plain body such as "erro interno" is put after the standard text for the status.
        const char* motivo;
    };
    const Case cases[] = {
        // clang-format off
        {"refused", {400, R"({"title":"Cobrança inválida.","status":400,"detail":"chave não pertence ao recebedor"})", 0},
         "HTTP 400 Cobrança inválida. - chave não pertence ao recebedor"},
        {"failing", {500, "erro interno", 0}, "HTTP 500 Internal Server Error - erro interno"},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        bank.ClearFailures();
        t.EmissaoQrCode.TXID.clear();
        const TQrCodePIX antiga = t.GerarCobrancaPix();
        Guardar(antiga);
        bank.Fail("PUT", Sandbox("/cobv/"), c.falha);
        try {
            t.GerarCobrancaPix();
            ADD_FAILURE() << "no exception";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), "A cobrança PIX anterior (TXID " + antiga.IdTX +
                                       ") não é mais pagável, e o banco não confirmou a nova cobrança (TXID " +
                                       t.QRCodePix.IdTX + "): " + c.motivo);
        }
        EXPECT_EQ(bank.Charge(antiga.IdTX)["status"], "REMOVIDA_PELO_USUARIO_RECEBEDOR");
        EXPECT_EQ(t.QRCodePix.QrCode, "") << "the cancelled charge's code is gone";
        EXPECT_NE(t.QRCodePix.IdTX, antiga.IdTX) << "the new charge's id, for a retry";
        // The title moves its stored id from the old charge to the new one by itself, so a retry
        // continues with the new id even if the caller copies nothing.
        EXPECT_EQ(t.EmissaoQrCode.TXID, t.QRCodePix.IdTX);
        EXPECT_TRUE(bank.Charge(t.QRCodePix.IdTX).is_null());
    }
}

TEST_F(PixTitulo, AnImmediateChargeStaysTheSlipsUntilItsReplacementIsSure) {
    struct Case {
        const char* caso;
        double valor;  // the slip's amount at the retry: the same reuses, another replaces
        const char* method;
        const char* path;
    };
    const Case cases[] = {
        {"reuse, token failing", 1234.56, "POST", "/api/jwt"},
        {"reuse, query failing", 1234.56, "GET", "/cob/"},
        {"replacement, token failing", 99.9, "POST", "/api/jwt"},
        {"replacement, query failing", 99.9, "GET", "/cob/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        bank.ClearFailures();
        t.EmissaoQrCode.TXID.clear();
        t.EmissaoQrCode.ValorOriginal = 1234.56;
        // Marks where this round's creations begin, since the bank keeps the requests of the
        // earlier rounds too.
        const auto antes = Pedidos("PUT", "/cob/").size();
        const TQrCodePIX antiga = t.GerarCobrancaImediataPix();
        Guardar(antiga);
        t.EmissaoQrCode.ValorOriginal = c.valor;
        // The login path stands outside the sandbox prefix that the charge paths need.
        const std::string path = std::string(c.path) == "/api/jwt" ? c.path : Sandbox(c.path);
        bank.Fail(c.method, path, {503, R"({"title":"Indisponível","status":503})", 0});
        EXPECT_THROW(t.GerarCobrancaImediataPix(), rtl::Exception);
        EXPECT_EQ(t.EmissaoQrCode.TXID, antiga.IdTX) << "the slip's charge until another is sure";
        EXPECT_TRUE(Igual(t.QRCodePix, antiga)) << "still payable: its code stays";

        bank.ClearFailures();
        const TQrCodePIX r = t.GerarCobrancaImediataPix();  // the settings as the slip left them
        int ativas = 0;
        const auto criadas = Pedidos("PUT", "/cob/");
        // Looks up each charge created in this round by the id at the end of its path. A reuse has
        // one PUT and one active charge; a replacement has two PUTs, of which the first charge is
        // removed, so the sum is 1 as well.
        for (auto pedido = criadas.begin() + static_cast<std::ptrdiff_t>(antes); pedido != criadas.end(); ++pedido)
            ativas += bank.Charge(pedido->path.substr(Sandbox("/cob/").size()))["status"] == "ATIVA";
        EXPECT_EQ(ativas, 1) << "one payable charge";
        // The exact comparison of doubles is sound here because both sides come from the same
        // literal. Equal amounts must keep the id, and 99.9 must change it.
        EXPECT_EQ(r.IdTX == antiga.IdTX, c.valor == 1234.56);
        EXPECT_EQ(r.QrCode, bank.Charge(r.IdTX)["pixCopiaECola"]);
    }
}

TEST_F(PixTitulo, AnImmediateChargeFollowsTheSlipsAmount) {
    const TQrCodePIX primeira = t.GerarCobrancaImediataPix();
    Guardar(primeira);
    // The amount is the only thing changed between the calls. With 1234.56 left in place the
    // second call would hand back the first charge.
    t.EmissaoQrCode.ValorOriginal = 999.99;
    const TQrCodePIX segunda = t.GerarCobrancaImediataPix();
    EXPECT_NE(segunda.IdTX, primeira.IdTX);
    EXPECT_EQ(bank.Charge(segunda.IdTX)["valor"]["original"], "999.99");
    EXPECT_EQ(bank.Charge(primeira.IdTX)["status"], "REMOVIDA_PELO_USUARIO_RECEBEDOR");
    EXPECT_EQ(segunda.QrCode, bank.Charge(segunda.IdTX)["pixCopiaECola"]);
    EXPECT_TRUE(testsupport::BRCodeValido(segunda.QrCode));
}

TEST_F(PixTitulo, AReceiverWithoutCityMakesNoNewChargeAtAnyPrint) {
    const TQrCodePIX primeira = t.GerarCobrancaImediataPix();
    Guardar(primeira);
    t.EmissaoQrCode.RecebedorCidade = "";
    // Printed twice because the first refusal must leave the slip able to refuse again. Had it
    // dropped the stored id, the second round would show it.
    for (int reimpressao = 0; reimpressao < 2; ++reimpressao) {
        SCOPED_TRACE(reimpressao);
        try {
            t.GerarCobrancaImediataPix();
            ADD_FAILURE() << "no exception";
        } catch (const pix::ECindraPixException& e) {
            EXPECT_EQ(e.Message(), "Cidade do Recebedor não informada\r\n");
        }
        EXPECT_EQ(t.EmissaoQrCode.TXID, primeira.IdTX) << "the slip keeps its charge";
    }
    EXPECT_EQ(Pedidos("PUT", "/cob/").size(), 1u) << "one charge, still the only one";
    EXPECT_EQ(bank.Charge(primeira.IdTX)["status"], "ATIVA");
}

// Needs no bank and no settings, so it stands outside the fixture. Because Gerar starts at 0, a
// title nobody configured makes no charge.
TEST(PixTituloNovo, ANewTitleHasNoPix) {
    TboTitulo t;
    EXPECT_EQ(t.EmissaoQrCode.Gerar, 0);
    EXPECT_TRUE(Vazio(t.QRCodePix));
}
