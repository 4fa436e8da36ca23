// The PIX records' JSON: amounts, dates and moments in the interface's
// forms, and what an answer may hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "pix/SchemaCobranca.h"
#include "pix/SchemaJson.h"
#include "pix/SchemaLocation.h"

using namespace pix;
using nlohmann::json;

namespace {

// Local time three hours behind UTC, whatever the machine's zone.
class FusoBrasilia : public ::testing::Test {
protected:
    std::string antes;
    bool tinha = false;
    // The old TZ must be saved before it is overwritten, and whether it existed is kept apart from
    // its text, because an empty TZ and an absent one are different settings to restore.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) {
            antes = tz;
            tinha = true;
        }
        // POSIX counts the offset westwards, so the 3 after the name means UTC minus three hours.
        // tzset makes the C library take up the new value.
        setenv("TZ", "<-03>3", 1);
        tzset();
    }
    void TearDown() override {
        if (tinha) setenv("TZ", antes.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
};

rtl::TDateTime Momento(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return rtl::EncodeDateTime(y, mo, d, h, mi, s, ms);
}

}  // namespace

TEST(PixValores, AmountsAreWrittenWithTwoDecimalsRoundingHalfAwayFromZero) {
    struct Case {
        std::int64_t raw;
        const char* texto;
    };
    // Raw units are ten-thousandths: 101250 is 10.125 and goes up to 10.13, while 101249 is
    // 10.1249 and goes down to 10.12. The row of -40 is -0.004, which must come out without a
    // minus sign.
    const Case cases[] = {
        {0, "0.00"},
        {105000, "10.50"},
        {101249, "10.12"},
        {101250, "10.13"},
        {-101250, "-10.13"},
        {-40, "0.00"},
        {99999999999999, "10000000000.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextoValorPix(rtl::Currency::FromRaw(c.raw)), c.texto) << c.raw;
}

TEST_F(FusoBrasilia, MomentsAreReadIntoLocalTimeAndWrittenInUtc) {
    struct Case {
        const char* texto;
        rtl::TDateTime local;
    };
    // A trailing Z or an offset is taken away to reach UTC, then three hours go to reach local
    // time: 17:03 Z is 14:03 here, and 01:00 Z on 1 January falls on 31 December. Digits past the
    // millisecond are cut. Text that is incomplete, off the calendar or followed by junk gives 0.
    const Case cases[] = {
        // clang-format off
        {"2024-06-10T17:03:33.902Z", Momento(2024, 6, 10, 14, 3, 33, 902)},
        {"2024-06-10T14:03:33.902-03:00", Momento(2024, 6, 10, 14, 3, 33, 902)},
        {"2024-06-10t14:03:33+00:00", Momento(2024, 6, 10, 11, 3, 33)},
        {"2024-06-10T14:03:33.9021234Z", Momento(2024, 6, 10, 11, 3, 33, 902)},
        {"2024-06-10T14:03:33", Momento(2024, 6, 10, 14, 3, 33)},  // no offset: local already
        {"2024-06-10T14:03", Momento(2024, 6, 10, 14, 3, 0)},
        {"2024-01-01T01:00:00Z", Momento(2023, 12, 31, 22, 0, 0)},
        {"2024-06-10", 0}, {"2024-06-10T25:00:00Z", 0}, {"2024-02-30T10:00:00Z", 0},
        {"2024-06-10T14:03:33.Z", 0}, {"2024-06-10T14:03:33+3", 0}, {"2024-06-10T14:03:33Zjunk", 0},
        {"", 0}, {"agora", 0},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(LerDataHoraPix(c.texto), c.local) << c.texto;

    // Writing adds the three hours back, the reverse of the first row above. The zero moment means
    // no date and is written as empty text.
    EXPECT_EQ(TextoDataHoraPix(Momento(2024, 6, 10, 14, 3, 33, 902)), "2024-06-10T17:03:33.902Z");
    EXPECT_EQ(TextoDataHoraPix(0), "");
    // A moment whose UTC form would leave the calendar stays local.
    EXPECT_EQ(TextoDataHoraPix(Momento(9999, 12, 31, 23, 0, 0)), "9999-12-31T23:00:00.000");
    // The text without a Z is read as local, so the last hour of the calendar survives the round
    // trip.
    EXPECT_EQ(LerDataHoraPix("9999-12-31T23:00:00.000"), Momento(9999, 12, 31, 23, 0, 0));
}

TEST(PixDatas, DatesAreYearMonthDay) {
    // The 0.75 is 18:00 on the same day; only the whole days reach the text.
    EXPECT_EQ(TextoDataPix(rtl::EncodeDate(2024, 6, 10) + 0.75), "2024-06-10");
    EXPECT_EQ(LerDataPix("2024-06-10"), rtl::EncodeDate(2024, 6, 10));
    EXPECT_EQ(LerDataPix("2024-6-10"), 0);
    EXPECT_EQ(LerDataPix("2024-13-01"), 0);
}

TEST(PixRegistros, AnAnswerIsReadFieldByFieldAndWrongTypesStayEmpty) {
    TCindraPIXCobCompleta c;
    // The answer mixes good fields with odd ones: expiracao and loc.id are numbers in quotes,
    // original is a bare number, and chave is an array. The numeric forms are converted, and the
    // array leaves chave empty without spoiling its neighbours.
    c.SetAsJSON(R"({
        "calendario": {"criacao": "2024-06-10T12:00:00Z", "expiracao": "3600"},
        "txid": "A1B2", "revisao": 2, "status": "CONCLUIDA",
        "loc": {"id": "789", "location": "pix.banco.example/qr/v2/9d36", "tipoCob": "cob"},
        "location": "pix.banco.example/qr/v2/9d36",
        "devedor": {"cnpj": "11444777000161", "nome": "Distribuidora"},
        "valor": {"original": 37, "modalidadeAlteracao": 1},
        "chave": ["não", "é", "texto"],
        "pixCopiaECola": "000201...",
        "pix": [{"endToEndId": "E1", "valor": "10.5", "horario": "2024-06-10T12:05:00Z"}, 7, {"valor": "abc"}]
    })");
    EXPECT_EQ(c.calendario.expiracao, 3600);
    EXPECT_EQ(c.txid, "A1B2");
    EXPECT_EQ(c.revisao, 2);
    EXPECT_EQ(c.status, stcCONCLUIDA);
    EXPECT_EQ(c.loc.id, 789);
    EXPECT_EQ(c.loc.tipoCob, tcoCob);
    EXPECT_EQ(c.devedor.cnpj, "11444777000161");
    EXPECT_EQ(c.valor.original, rtl::Currency(37));
    EXPECT_TRUE(c.valor.modalidadeAlteracao);
    EXPECT_EQ(c.chave, "");
    ASSERT_EQ(c.pix.size(), 2u) << "an entry that is not an object is skipped";
    EXPECT_EQ(c.pix[0].valor, rtl::Currency::FromString("10.5"));
    EXPECT_EQ(c.pix[1].valor, rtl::Currency()) << "an amount that is no number reads as 0";

    // Leniency stops at the top level: a document that is valid JSON but no object is refused,
    // just as broken JSON is.
    for (const char* naoObjeto : {"[]", "\"texto\"", "7", "null"})
        EXPECT_THROW(c.SetAsJSON(naoObjeto), json::exception) << naoObjeto;
    EXPECT_THROW(c.SetAsJSON("{"), json::exception);
}

TEST(PixRegistros, StatusAndChargeTypesHaveTheInterfacesNames) {
    EXPECT_EQ(StatusCobrancaToString(stcREMOVIDA_PELO_USUARIO_RECEBEDOR), "REMOVIDA_PELO_USUARIO_RECEBEDOR");
    EXPECT_EQ(StringToStatusCobranca("REMOVIDA_PELO_PSP"), stcREMOVIDA_PELO_PSP);
    // Names match by exact case, and an unknown one maps to stcNENHUM.
    EXPECT_EQ(StringToStatusCobranca("ativa"), stcNENHUM);
    // A value outside the enumeration must give empty text instead of reading past a table of
    // names.
    EXPECT_EQ(StatusCobrancaToString(static_cast<TCindraPIXStatusCobranca>(99)), "");
    EXPECT_EQ(TCindraPIXLocationCobSolicitada().AsJSON(), "{}");
}

// Answers at the edges of what the records hold must keep their JSON form
// when written and read again; an input a fuzz target finds becomes a row.
TEST(PixRegistros, AnswersSurviveTheirOwnJsonForm) {
    const char* const respostas[] = {
        R"({"valor":{"original":"0.004","multa":{"modalidade":0,"valorPerc":"0.0049"}}})",
        R"({"loc":{"id":-5,"criacao":"0001-01-01T00:00:00+23:59"}})",
        R"({"calendario":{"criacao":"9999-12-31T23:59:59.999-23:59"},"pix":[{"horario":"0001-01-01T00:00:00Z"}]})",
        R"({"valor":{"desconto":{"descontoDataFixa":[{},{"data":"2024-02-29"}]}}})",
        R"({"id":18446744073709551615,"txid":"\u0000"})",
    };
    for (const char* r : respostas) {
        SCOPED_TRACE(r);
        TCindraPIXCobCompleta cob;
        cob.SetAsJSON(r);
        const std::string uma = cob.AsJSON();
        TCindraPIXCobCompleta outra;
        outra.SetAsJSON(uma);
        // The second form is compared with the first, not with the bank's text, because the first
        // reading may normalise: an original of 0.004 is already 0.00 when first written. From
        // then on nothing may change.
        EXPECT_EQ(outra.AsJSON(), uma);

        // The same texts go through the other record types too, so each also meets fields it does
        // not expect.
        TCindraPIXCobVGerada cobv;
        cobv.SetAsJSON(r);
        TCindraPIXCobVGerada outraV;
        outraV.SetAsJSON(cobv.AsJSON());
        EXPECT_EQ(outraV.AsJSON(), cobv.AsJSON());

        TCindraPIXLocationCompleta loc;
        loc.SetAsJSON(r);
        TCindraPIXLocationCompleta outraLoc;
        outraLoc.SetAsJSON(loc.AsJSON());
        EXPECT_EQ(outraLoc.AsJSON(), loc.AsJSON());
    }
}
