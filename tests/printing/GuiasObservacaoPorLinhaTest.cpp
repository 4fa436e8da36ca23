// The Gualtro, Gualtro-Perdanos, Ruvenzo and Ubatem transit guides: rows
// from a fixed line, page breaks without "CONTINUA...", one closing line,
// the memo line by line with "OBS : ", and the form's frame printers or the
// Perdanos block of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "CertificateFixture.h"
#include "PaginaObservacao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "printing/ObservacaoCortada.h"
#include "printing/compact/ImpressaoGuiaTransitoGualtro.h"
#include "printing/compact/ImpressaoGuiaTransitoGualtroPerdanos.h"
#include "printing/compact/ImpressaoGuiaTransitoRuvenzo.h"
#include "printing/compact/ImpressaoGuiaTransitoUbatem.h"
#include "support/PageCells.h"
#include "support/ParamNames.h"
#include "support/ScriptedServices.h"

using printing::ImpressaoGuiaTransitoGualtro;
using printing::ImpressaoGuiaTransitoGualtroPerdanos;
using printing::ImpressaoGuiaTransitoRuvenzo;
using printing::ImpressaoGuiaTransitoUbatem;
using testsupport::CertificateFixture;
using testsupport::ExpectGolden;

namespace {

using Pos = std::pair<int, int>;
using Layout = CertificateFixture::Layout;

const char* const kMemoDuasLinhas = "CARGA LACRADA NA ORIGEM\r\nTRANSPORTE EM VEICULO REFRIGERADO";

// n edible rows of order 1 (invoice 45871), each shipping lot i of the plant.
void Linhas(CertificateFixture& f, int n) {
    f.AddEdibleRows(n);
    for (int i = 1; i <= n; ++i) f.AddLot(i, 1, i, "1234");
}

void Empresa(CertificateFixture& f, int imprimeDados, int somaFrete) {
    f.server.Exec("UPDATE VORLA_FIS.EMPRESA SET IMPRIME_DADOS_CERTIFICADO = " + std::to_string(imprimeDados) +
                  ", SOMA_FRETE_NOTA = " + std::to_string(somaFrete));
}

struct Caso {
    const char* golden;
    Layout layout;
    const char* exportName;
    int linhas;
    std::string memo;
    std::function<void(CertificateFixture&)> prepara = {};
};

const Caso kCasos[] = {
    // one page; no closing line; the frame block follows the body directly
    {"gualtro_12_linhas", ImpressaoGuiaTransitoGualtro, "ex_ImpressaoGuiaTransitoGualtro", 12, ""},
    // the body fills lines 11 to 22; a new page holds "OBS : " and both lines from line 11
    {"gualtro_12_linhas_observacao", ImpressaoGuiaTransitoGualtro, "ex_ImpressaoGuiaTransitoGualtro", 12,
     kMemoDuasLinhas},
    // the closing line on line 16, then the frame block
    {"gualtro_5_linhas", ImpressaoGuiaTransitoGualtro, "ex_ImpressaoGuiaTransitoGualtro", 5, ""},
    // closing line on 21, the memo's first line on 22, its second opens page 2 with "OBS : "
    {"gualtro_observacao_abre_pagina", ImpressaoGuiaTransitoGualtro, "ex_ImpressaoGuiaTransitoGualtro", 10,
     kMemoDuasLinhas},
    // every block reduced, the page break's included
    {"ruvenzo_guia_reduzido", ImpressaoGuiaTransitoRuvenzo, "ex_impressao_guia_transito_ruvenzo", 12, "",
     [](CertificateFixture& f) { Empresa(f, 1, 0); }},
    {"ruvenzo_guia_completo", ImpressaoGuiaTransitoRuvenzo, "ex_impressao_guia_transito_ruvenzo", 12, kMemoDuasLinhas,
     [](CertificateFixture& f) { Empresa(f, 1, 1); }},
    // no page break: rows on lines 15 to 34 run into the frame block's; no closing line
    {"ubatem_20_linhas", ImpressaoGuiaTransitoUbatem, "ex_impressao_guia_transito_ubatem", 20, ""},
    // no copies field; place and date on lines 35 and 36 with the full year
    {"gualtro_perdanos_sem_vias", ImpressaoGuiaTransitoGualtroPerdanos, "ex_impressao_guia_transito_gualtro_perdanos",
     3, "", [](CertificateFixture& f) { f.form->edVias.Text = "0"; }},
    // page totals of each page, the SIF list from 47, the order's observation,
    // the typed parties and issue date, place and date on line 34 with "YY"
    {"gualtro_perdanos_metodo_c", ImpressaoGuiaTransitoGualtroPerdanos, "ex_impressao_guia_transito_gualtro_perdanos",
     14, kMemoDuasLinhas,
     [](CertificateFixture& f) {
         f.server.Exec("UPDATE VORLA.CONFIG_VORLA SET CALCULO_FATURAMENTO = 'METODO_C'");
         f.server.Exec("UPDATE VORLA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'MANTER ENTRE 0 E 4 GRAUS'");
         f.form->edVias.Text = "3";
         f.form->edit_consignatario.Text = "ATACADO CENTRO OESTE LTDA";
         f.form->edit_remetente.Text = "   ";  // blanks: the first row's sender
         f.form->edit_embarcador.Text = "TRANSPORTES RAPIDO LTDA";
         f.form->edit_data_emissao.Date = rtl::EncodeDate(2026, 3, 2);
         f.form->AdrockDateTimeEdit3.Time = rtl::EncodeTime(5, 50, 0);
     }},
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.golden; }

class LineByLineGuideDumps : public ::testing::TestWithParam<Caso> {};

}  // namespace

TEST_P(LineByLineGuideDumps, PrintAsTheGoldenDump) {
    const Caso& c = GetParam();
    CertificateFixture f;
    Linhas(f, c.linhas);
    f.form->Memo1.Text = c.memo;
    if (c.prepara) c.prepara(f);
    f.Print(c.layout, {1}, 77, true, c.exportName);
    ExpectGolden(c.golden, f.Dump());
    EXPECT_FALSE(f.Printed("CONTINUA"));
    EXPECT_TRUE(f.form->RDprint1.report().errors.empty());
    for (int lote = 1; lote <= c.linhas; ++lote) EXPECT_EQ(f.Mark(lote), "G/77") << "lot " << lote;
}

INSTANTIATE_TEST_SUITE_P(Dumps, LineByLineGuideDumps, ::testing::ValuesIn(kCasos), testsupport::PrintedName());

TEST(LineByLineGuides, EveryRuvenzoBlockFollowsTheCompanysPrintSettings) {
    struct Caso {
        int imprimeDados, somaFrete;
        bool reduzido;
    };
    for (const Caso c : {Caso{1, 0, true}, Caso{1, 1, false}, Caso{0, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.imprimeDados) + "/" + std::to_string(c.somaFrete));
        CertificateFixture f;
        Empresa(f, c.imprimeDados, c.somaFrete);
        Linhas(f, 10);  // 9 rows on page 1, the 10th on page 2
        f.Print(ImpressaoGuiaTransitoRuvenzo, {1}, 77, true, "ex_impressao_guia_transito_ruvenzo");
        ASSERT_EQ(f.form->RDprint1.pageCount(), 2);
        for (int pagina : {1, 2}) {
            // the invoices on line 22 of the reduced block, on line 23 of the full one
            EXPECT_EQ(f.TextAt(pagina, 22, 25), c.reduzido ? "45871" : "") << pagina;
            EXPECT_EQ(f.TextAt(pagina, 23, 25), c.reduzido ? "" : "45871") << pagina;
        }
    }
}

// The reduced block starts on line 22, the last of the full block's body: on
// a company that prints it the body ends on line 21, and a long memo goes on
// on the next page instead of running over the invoices, the series and the
// weight total.
TEST(LineByLineGuides, TheGualtroBodyStopsAboveTheReducedFrameBlock) {
    CertificateFixture f;
    Empresa(f, 1, 0);
    Linhas(f, 2);
    const std::string memo = testsupport::Observacao(700);
    f.form->Memo1.Text = memo;
    f.Print(ImpressaoGuiaTransitoGualtro, {1}, 77, true, "ex_ImpressaoGuiaTransitoGualtro");
    const lineprinter::Report report = f.Report();
    EXPECT_EQ(testsupport::SharedCells(report), "");
    ASSERT_EQ(report.pages.size(), 2u);
    for (std::size_t page = 0; page < report.pages.size(); ++page) {
        int ultimaDaObservacao = 0;
        for (const auto& p : report.pages[page].prints)
            if (testsupport::ImpressaoDaObservacao(p.text)) ultimaDaObservacao = std::max(ultimaDaObservacao, p.line);
        EXPECT_EQ(ultimaDaObservacao, page == 0 ? 21 : 12) << "page " << page + 1;
        EXPECT_EQ(f.TextAt(static_cast<int>(page) + 1, 22, 25), "45871") << "page " << page + 1;
    }
    EXPECT_EQ(testsupport::ObservacaoImpressa(report), testsupport::SoObservacao(memo));
}

TEST(LineByLineGuides, TheUbatemMemoCarriesTheOrdersObservationOnlyForThePrint) {
    struct Caso {
        std::string memo;
        const char* observacaoPedido;
        const char* linha;   // the observation line as printed after "OBS : "
        const char* depois;  // Memo1 after the print
    };
    const Caso casos[] = {
        {"LACRADO", "REFRIGERADO", "      LACRADO REFRIGERADO", "LACRADO"},
        {"LACRADO\r\nNA ORIGEM", "", "      LACRADO", "LACRADO NA ORIGEM"},
        {"", "REFRIGERADO", "      REFRIGERADO", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.memo);
        CertificateFixture f;
        Linhas(f, 2);
        f.server.Exec(std::string("UPDATE VORLA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = '") + c.observacaoPedido + "'");
        f.form->Memo1.Text = c.memo;
        f.Print(ImpressaoGuiaTransitoUbatem, {1}, 77, true, "ex_impressao_guia_transito_ubatem");
        EXPECT_EQ(f.At(1, "OBS : "), Pos(18, 6));  // rows on 15 and 16, the closing line on 17
        EXPECT_EQ(f.TextAt(1, 18, 6), "OBS : ");
        bool impressa = false;
        const auto report = f.form->RDprint1.report();
        for (const auto& p : report.pages.at(0).prints)
            if (p.line == 18 && p.text == c.linha) impressa = true;
        EXPECT_TRUE(impressa);
        EXPECT_EQ(f.form->Memo1.Text, c.depois);
    }
}

TEST(LineByLineGuides, TheUbatemMemoComesBackWhenTheLotMarksFail) {
    CertificateFixture f;
    Linhas(f, 2);
    f.server.Exec("UPDATE VORLA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'REFRIGERADO'");
    f.server.Exec(
        "CREATE TRIGGER LOTE_BLOQUEADO BEFORE UPDATE ON \"VORLA_PCP.LOTE_ENTRADA\""
        " BEGIN SELECT RAISE(ABORT, 'lote bloqueado'); END");
    f.form->Memo1.Text = "LACRADO\r\nNA ORIGEM";
    EXPECT_ANY_THROW(f.Print(ImpressaoGuiaTransitoUbatem, {1}, 77, true, "ex_impressao_guia_transito_ubatem"));
    EXPECT_EQ(f.form->Memo1.Text, "LACRADO NA ORIGEM");
    EXPECT_EQ(f.Mark(1), "<null>/<null>");
    EXPECT_FALSE(f.Printed("CORTE BOVINO"));  // nothing printed before the marks
}

TEST(LineByLineGuides, WithoutRowsOnlyTheObservationAndOneFrameBlock) {
    CertificateFixture f;
    f.AddOrder(1);  // no invoice: no report row
    f.AddLot(1, 1, 1, "1234");
    f.form->Memo1.Text = kMemoDuasLinhas;
    f.Print(ImpressaoGuiaTransitoGualtro, {1}, 77, true, "ex_ImpressaoGuiaTransitoGualtro");
    EXPECT_EQ(f.form->RDprint1.pageCount(), 1);
    EXPECT_EQ(f.At(1, "OBS : "), Pos(11, 6));  // from the first body line, no closing line
    EXPECT_FALSE(f.Printed("****"));
    EXPECT_EQ(f.TextAt(1, 23, 107), "0 GRAUS");
    EXPECT_EQ(f.Mark(1), "<null>/<null>");
}

// The Ubatem guide never breaks its page: the memo's lines stop at line 26,
// above the frame block. With five rows (15 to 19) and the closing line on
// 20, six of ten memo lines fit; the clerk hears of the other four (four
// lines of 50 and the three blanks between them) before any lot is marked.
TEST(LineByLineGuides, TheUbatemMemoStopsAboveTheFrameBlockOnTheClerksWord) {
    std::string memo;
    for (int i = 1; i <= 10; ++i) {
        char linha[64];
        std::snprintf(linha, sizeof linha, "LINHA %02d DA OBSERVACAO DA CARGA LACRADA NA ORIGEM.", i);
        memo += (i > 1 ? "\r\n" : "") + std::string(linha);
    }
    for (const int answer : {ui::mrNo, ui::mrYes}) {
        SCOPED_TRACE(answer == ui::mrYes ? "printed" : "cancelled");
        CertificateFixture f;
        Linhas(f, 5);
        f.form->Memo1.Text = memo;
        testsupport::ScriptedDialogs dialogs;
        dialogs.ExpectMessage(printing::PerguntaObservacaoCortada({1, 203, printing::Cortada::Digitada}),
                              ui::mtConfirmation, answer);
        if (answer == ui::mrNo) {
            EXPECT_THROW(f.Print(ImpressaoGuiaTransitoUbatem, {1}, 77, true, "ex_impressao_guia_transito_ubatem"),
                         rtl::EAbort);
            EXPECT_FALSE(f.Printed("CORTE BOVINO"));
            EXPECT_EQ(f.Mark(1), "<null>/<null>");
            continue;
        }
        f.Print(ImpressaoGuiaTransitoUbatem, {1}, 77, true, "ex_impressao_guia_transito_ubatem");
        EXPECT_EQ(f.At(1, "      LINHA 01"), Pos(21, 6));
        EXPECT_EQ(f.At(1, "      LINHA 06"), Pos(26, 6));
        EXPECT_FALSE(f.Printed("LINHA 07"));
        EXPECT_EQ(f.Mark(1), "G/77");
    }
}
