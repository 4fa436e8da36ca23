// What every compact layout does alike: mark the lots of its plant with the
// document, refuse or print an empty order, and keep the form's page fields
// and the "DIVERSOS" rule up to date row by row.
#include <gtest/gtest.h>

#include <tuple>

#include "CertificateFixture.h"
#include "platform/rtl/Exceptions.h"
#include "printing/compact/ImpressaoCertificadoSanitarioHarlisk.h"
#include "printing/compact/ImpressaoCertificadoSanitarioKeltoAlimentos.h"
#include "printing/compact/ImpressaoCertificadoSanitarioOstrani.h"
#include "printing/compact/ImpressaoCertificadoSanitarioRuvenzo.h"
#include "printing/compact/ImpressaoCertificadoSanitarioVastoni.h"
#include "printing/compact/ImpressaoGuiaTransitoHarlisk.h"
#include "printing/compact/ImpressaoGuiaTransitoKeltoAlimentos.h"
#include "printing/compact/ImpressaoGuiaTransitoOstrani.h"
#include "printing/compact/ImpressaoGuiaTransitoVastoni.h"
#include "support/ParamNames.h"
#include "support/ScriptedServices.h"

using namespace printing;
using testsupport::CertificateFixture;

namespace {

// The flags pick the branch a test expects, so they must agree with what the routine does. The
// export name goes along to each print and labels the row in failures.
struct Layout {
    const char* exportName;
    CertificateFixture::Layout routine;
    bool refusesWithoutProducts;  // asks the server for the products first
    bool typedConsignee;          // keeps a consignee typed in edit_consignatario
};

// Both suites draw on this table: one more row adds four tests, two in CompactLayoutMarks
// (certificate and guide) and two in CompactLayouts.
const Layout kLayouts[] = {
    {"ex_impressao_certificado_sanitario_vastoni", ImpressaoCertificadoSanitarioVastoni, true, false},
    {"ex_impressao_certificado_sanitario_ostrani", ImpressaoCertificadoSanitarioOstrani, false, true},
    {"ex_impressao_certificado_sanitario_ruvenzo", ImpressaoCertificadoSanitarioRuvenzo, false, false},
    {"ex_impressao_certificado_sanitario_harlisk", ImpressaoCertificadoSanitarioHarlisk, true, true},
    {"ex_impressao_certificado_sanitario_kelto_alimentos", ImpressaoCertificadoSanitarioKeltoAlimentos, true, true},
    {"ex_ImpressaoGuiaTransitoVastoni", ImpressaoGuiaTransitoVastoni, true, false},
    {"ex_impressao_guia_transito_ostrani", ImpressaoGuiaTransitoOstrani, false, true},
    {"ex_impressao_guia_transito_harlisk", ImpressaoGuiaTransitoHarlisk, false, true},
    {"ex_impressao_guia_transito_kelto_alimentos", ImpressaoGuiaTransitoKeltoAlimentos, false, true},
};

// Must stay in the namespace of Layout, where GoogleTest looks it up; without it a parameter would
// be shown as raw bytes.
void PrintTo(const Layout& l, std::ostream* os) { *os << l.exportName; }

enum class Documento { Certificado, Guia };

void PrintTo(Documento d, std::ostream* os) { *os << (d == Documento::Guia ? "as guide" : "as certificate"); }

class CompactLayouts : public ::testing::TestWithParam<Layout> {};
// A class of its own because its parameter is a pair: each layout runs as certificate and as
// guide, whatever its name says.
class CompactLayoutMarks : public ::testing::TestWithParam<std::tuple<Layout, Documento>> {};

}  // namespace

TEST_P(CompactLayoutMarks, MarkTheirPlantsLotsOfThePrintedOrdersWithTheDocument) {
    const auto& [l, documento] = GetParam();
    const bool guia = documento == Documento::Guia;
    CertificateFixture f;
    f.AddEdibleRows(2);
    f.AddOrder(2, 11);
    f.AddLot(501, 1, 1, "1234");
    f.AddLot(502, 1, 2, "1234");
    // Same order and product as lot 502, so only the plant number can keep it unmarked.
    f.AddLot(503, 1, 2, "4321");  // another plant's lot
    // Same product and plant as lot 501, so only its order can keep it unmarked.
    f.AddLot(504, 2, 1, "1234");  // an order not printed
    // Lot 502 starts as C/1. In the certificate run the letter stays C, so it is the number 4711
    // that proves the overwrite.
    f.server.Exec(
        "UPDATE VORLA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = 'C', NUMERO_DOCUMENTO = 1"
        " WHERE ID_LOTE_ENTRADA = 502");
    f.Print(l.routine, {1}, 4711, guia, l.exportName);
    const std::string mark = guia ? "G/4711" : "C/4711";
    EXPECT_EQ(f.Mark(501), mark);
    EXPECT_EQ(f.Mark(502), mark);  // an earlier document's mark is overwritten
    EXPECT_EQ(f.Mark(503), "<null>/<null>");
    EXPECT_EQ(f.Mark(504), "<null>/<null>");
}

INSTANTIATE_TEST_SUITE_P(Layouts, CompactLayoutMarks,
                         ::testing::Combine(::testing::ValuesIn(kLayouts),
                                            ::testing::Values(Documento::Certificado, Documento::Guia)),
                         testsupport::PrintedName());

TEST_P(CompactLayouts, AnOrderWithoutProductsIsRefusedOrPrintedEmptyAndMarksNothing) {
    const Layout& l = GetParam();
    CertificateFixture f;
    f.AddOrder(1);
    // The lot belongs to the printed order, so it would show a mark if a layout marked lots
    // without having a product row.
    f.AddLot(501, 1, 1, "1234");
    testsupport::ScriptedDialogs dialogs;
    if (l.refusesWithoutProducts) {
        dialogs.ExpectMessage("Não há produtos para imprimir!", ui::mtError, ui::mrOk, ui::MsgDlgButtons{ui::mbOK});
        EXPECT_THROW(f.Print(l.routine, {1}, 77, false, l.exportName), rtl::EAbort);
        // A refused print still leaves a first page in the report, with nothing on it; at(0) would
        // throw otherwise.
        EXPECT_TRUE(f.form->RDprint1.report().pages.at(0).prints.empty());
    } else {
        // a document without product rows: closing lines and a frame block
        f.Print(l.routine, {1}, 77, false, l.exportName);
        EXPECT_EQ(f.form->RDprint1.pageCount(), 1);
        EXPECT_FALSE(f.form->RDprint1.report().pages.at(0).prints.empty());
    }
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(f.Mark(501), "<null>/<null>");
}

TEST_P(CompactLayouts, KeepTheFormsPageFieldsAndTheDiversosRuleRowByRow) {
    const Layout& l = GetParam();
    CertificateFixture f;
    // 25 rows on order 1, one more row on order 2 of another client
    f.AddEdibleRows(25);
    // The second client makes consignee and destination differ between the orders, which is what
    // turns them into DIVERSOS.
    f.AddOrder(2, 11);
    f.AddInvoice(2, 2, 45900);
    f.AddProduct(99, "ZEBU INTEIRO", 1);
    f.AddItem(2, 99, 3, 300);
    f.form->edit_consignatario.Text = "CONSIGNATARIO DIGITADO";
    f.Print(l.routine, {1, 2}, 77, false, l.exportName);

    // The typed text wins only where typedConsignee is set; the destination gets DIVERSOS either
    // way, as does ConsignatarioAtual below.
    EXPECT_EQ(f.form->PrimeiroConsignatario, l.typedConsignee ? "CONSIGNATARIO DIGITADO" : "DIVERSOS");
    EXPECT_EQ(f.form->PrimeiroDestino, "DIVERSOS");
    // the totals of the last page: its rows only
    const auto report = f.form->RDprint1.report();
    // The expected total is built from what the last page really shows, so the test needs no page
    // length per layout. With rows 24, 25 and 26 there, it is 240 + 250 + 3 = 493.
    double quantidade = 0;
    for (int row = 1; row <= 26; ++row) {
        const std::string descricao =
            row == 26 ? "ZEBU INTEIRO" : "CORTE BOVINO " + std::string(row < 10 ? "0" : "") + std::to_string(row);
        // At gives (0, 0) for a text not on the page and counts pages from 1, so the number of
        // pages names the last one.
        if (f.At(static_cast<int>(report.pages.size()), descricao) != std::pair(0, 0))
            quantidade += row == 26 ? 3 : 10 * row;
    }
    // Without this, descriptions that no longer match would sum to 0 and could agree with a total
    // that was never filled.
    EXPECT_GT(quantidade, 0);
    EXPECT_DOUBLE_EQ(f.form->QuantidadePagina, quantidade);
    // the rule ran on the last row and decided once
    EXPECT_TRUE(f.form->DiversosVerificado);
    EXPECT_EQ(f.form->ConsignatarioAtual, "DIVERSOS");
    EXPECT_TRUE(f.form->Q_Relatorio.Eof());
}

INSTANTIATE_TEST_SUITE_P(Layouts, CompactLayouts, ::testing::ValuesIn(kLayouts), testsupport::PrintedName());
