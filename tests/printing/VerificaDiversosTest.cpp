/*
 * Checks the rule that decides, once per report, whether its consignees and destinations are
 * mixed, and the cursor behaviour that this rule leans on. OpenRows puts literal rows in
 * Q_Relatorio; a test then sets the order count and the reference pair, moves the cursor and calls
 * VerificaDiversos. The decision is left in Diversos with DiversosVerificado as its latch, while
 * ConsignatarioAtual and DestinoAtual follow the current row. The fields must be set before the
 * first call, because later calls keep what it decided.
 */
#include <gtest/gtest.h>

#include "CertificateFixture.h"
#include "support/ParamNames.h"

using testsupport::CertificateFixture;

namespace {

// Q_Relatorio over literal rows of consignee and destination.
void OpenRows(printing::TF_CertificadoInspecao& form, const std::vector<std::pair<const char*, const char*>>& rows) {
    std::string sql;
    for (const auto& [consignatario, destino] : rows) {
        // UNION ALL keeps equal rows apart. A plain UNION would merge the two A/X rows of the last
        // case and bring B/Y forward to the second place.
        if (!sql.empty()) sql += " UNION ALL ";
        // Values go between the quotes as they are, so a row's text must not hold a single quote.
        sql += std::string("SELECT '") + consignatario + "' CONSIGNATARIO, '" + destino + "' DESTINO FROM DUAL";
    }
    form.Q_Relatorio.Close();
    form.Q_Relatorio.SQL.Text(sql);
    form.Q_Relatorio.Open();
}

struct DiversosCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> rows;
    int pedidos;
    bool expected;
};

void PrintTo(const DiversosCase& c, std::ostream* os) { *os << c.name; }

// The reference is A/X in all cases. The result is true when there is more than one order and both
// columns of the deciding row differ from it; one differing column is not enough.
const DiversosCase kDiversosCases[] = {
    {"one row, one order", {{"B", "Y"}}, 1, false},
    {"one row, two orders", {{"B", "Y"}}, 2, true},
    {"only the consignee differs", {{"A", "X"}, {"B", "X"}}, 2, false},
    {"both differ on the second row", {{"A", "X"}, {"B", "Y"}, {"A", "X"}}, 2, true},
    {"case counts", {{"A", "X"}, {"a", "x"}}, 3, true},
    {"the third row comes too late", {{"A", "X"}, {"A", "X"}, {"B", "Y"}}, 2, false},
};

class VerificaDiversosRows : public ::testing::TestWithParam<DiversosCase> {};

}  // namespace

// The rule runs after each step to the next row; the first call decides.
TEST_P(VerificaDiversosRows, DecidesOnceOnTheRowAfterTheFirst) {
    const DiversosCase& c = GetParam();
    CertificateFixture f;
    auto& form = *f.form;
    OpenRows(form, c.rows);
    form.QtdePedidos = c.pedidos;
    form.ConsignatarioReferencia = "A";
    form.DestinoReferencia = "X";
    form.Q_Relatorio.First();
    if (c.rows.size() == 1) {
        form.Q_Relatorio.Next();
        form.VerificaDiversos();
    } else {
        while (form.Q_Relatorio.Next(), !form.Q_Relatorio.Eof()) form.VerificaDiversos();
        // With three rows the loop calls the rule on rows 2 and 3, and this is a third call, again
        // on row 3. Row 2 alone decides.
        form.VerificaDiversos();  // the call after the last Next, on the last row
    }
    EXPECT_EQ(form.Diversos, c.expected);
    EXPECT_TRUE(form.DiversosVerificado);
    EXPECT_EQ(form.ConsignatarioAtual, c.rows.back().first);
    EXPECT_EQ(form.DestinoAtual, c.rows.back().second);
}

INSTANTIATE_TEST_SUITE_P(Cases, VerificaDiversosRows, ::testing::ValuesIn(kDiversosCases), testsupport::PrintedName());

TEST(VerificaDiversos, AnEarlierDecisionStandsWhileTheCurrentRowIsStillRecorded) {
    CertificateFixture f;
    auto& form = *f.form;
    OpenRows(form, {{"B", "Y"}});
    form.QtdePedidos = 2;
    form.ConsignatarioReferencia = "A";
    form.DestinoReferencia = "X";
    // With the latch open, B/Y and two orders would give true, as in the table's second case.
    form.DiversosVerificado = true;
    form.Diversos = false;
    form.Q_Relatorio.First();
    form.VerificaDiversos();
    EXPECT_FALSE(form.Diversos);
    EXPECT_EQ(form.ConsignatarioAtual, "B");
    EXPECT_EQ(form.DestinoAtual, "Y");
}

TEST(VerificaDiversos, UnderMetodoCTheFirstRowIsTheReference) {
    CertificateFixture f;
    f.server.Exec("UPDATE VORLA.CONFIG_VORLA SET CALCULO_FATURAMENTO = 'METODO_C'");
    auto& form = *f.form;
    OpenRows(form, {{"A", "X"}, {"B", "Y"}});
    form.QtdePedidos = 2;
    // Row 2 is B/Y as well, so keeping this reference would give false; the true expected below
    // needs A/X in its place.
    form.ConsignatarioReferencia = "B";  // the host's reference is replaced
    form.DestinoReferencia = "Y";
    form.PrimeiroConsignatario = "A";
    form.PrimeiroDestino = "X";
    form.Q_Relatorio.First();
    form.Q_Relatorio.Next();
    form.VerificaDiversos();
    EXPECT_EQ(form.ConsignatarioReferencia, "A");
    EXPECT_EQ(form.DestinoReferencia, "X");
    EXPECT_TRUE(form.Diversos);
}

TEST(CertificateFormDataSets, NextOnTheLastRowStaysThereAndAnEmptyReportReadsEmpty) {
    CertificateFixture f;
    auto& form = *f.form;
    OpenRows(form, {{"A", "X"}, {"B", "Y"}});
    form.Q_Relatorio.First();
    form.Q_Relatorio.Next();
    form.Q_Relatorio.Next();
    EXPECT_TRUE(form.Q_Relatorio.Eof());
    EXPECT_EQ(form.Q_Relatorio.FieldByName("CONSIGNATARIO").AsString(), "B");

    form.Q_Relatorio.Close();
    form.Q_Relatorio.SQL.Text("SELECT 'A' CONSIGNATARIO, 1.5 PESO FROM DUAL WHERE 1 = 0");
    form.Q_Relatorio.Open();
    EXPECT_TRUE(form.Q_Relatorio.IsEmpty());
    EXPECT_EQ(form.Q_Relatorio.FieldByName("CONSIGNATARIO").AsString(), "");
    EXPECT_EQ(form.Q_Relatorio.FieldByName("PESO").AsFloat(), 0);
}
