// The stand-alone certificate and guide: items and every field typed on the
// host's stand-alone form, the form prepared by the host, the layout run with
// the printer's report open, the pages compared with golden dumps.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>

#include "CertificateFixture.h"
#include "PaginaObservacao.h"
#include "host/StandaloneForm.h"
#include "platform/db/Database.h"
#include "platform/lineprinter/TextDump.h"
#include "platform/rtl/DateTime.h"
#include "printing/CertificadoInspecao.h"
#include "printing/standalone/ImpressaoCertificadoSanitarioAvulsoQuintara.h"
#include "printing/standalone/ImpressaoGuiaTransitoAvulsoQuintara.h"
#include "support/PageCells.h"
#include "support/ParamNames.h"
#include "support/ServerFixture.h"

using printing::ImpressaoCertificadoSanitarioAvulsoQuintara;
using printing::ImpressaoGuiaTransitoAvulsoQuintara;
using printing::TF_CertificadoInspecaoAvulsa;
using testsupport::ExpectGolden;

namespace {

using Layout = void (*)(TF_CertificadoInspecaoAvulsa*&);

class StandaloneFixture {
public:
    StandaloneFixture() {
        database.Attach(server.Handle());
        rtl::SetClock([] { return rtl::EncodeDateTime(2026, 3, 15, 10, 30, 0); });
        server.Exec(
            "INSERT INTO VORLA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF)"
            " VALUES (1, 'FRIGORIFICO VORLA SA', 'NOVA MUTUM', 'MT')");
        // every field of the official form typed, each with a text of its own
        form->Edit2.Text = "SUPERMERCADO BOM PRECO";
        form->Edit3.Text = "PLACA: QBA1C23";
        form->Edit4.Text = "CUIABA - MT";
        form->Edit5.Text = "06:30";
        form->Edit6.Text = "0078812";
        form->Edit7.Text = "02";
        form->Edit8.Text = "45871";
        form->Edit9.Text = "3";
        form->Edit10.Text = "-18";
        form->Edit11.Text = "GRAUS C";
        form->Edit12.Text = "CAMPO VERDE - MT";
        form->Edit13.Text = "FRIGORIFICO VORLA SA";
        form->Edit14.Text = "SIF 1234";
        form->Edit15.Text = "TRANSPORTES RIO VERDE";
    }
    ~StandaloneFixture() {
        form.reset();
        rtl::ResetClock();
    }

    // n items as the host hands them over: item i weighs 100.5 * i in i
    // volumes, boxes and bags in turn.
    void Prepare(int n) {
        std::vector<host::ItemAvulso> items;
        for (int i = 1; i <= n; ++i) {
            char descricao[48];
            std::snprintf(descricao, sizeof descricao, "CARNE BOVINA CONGELADA %02d", i);
            items.push_back({descricao, 100.5 * i, static_cast<double>(i), i % 2 ? "CAIXA" : "SACO"});
        }
        host::PrepareStandaloneForm(*form, items);
    }

    // The layout with the printer's report open.
    void Run(Layout layout) {
        TF_CertificadoInspecaoAvulsa* variable = form.get();
        testsupport::WithReportOpen(form->RDprint1, [&] { layout(variable); });
    }

    void Print(Layout layout, int n) {
        Prepare(n);
        Run(layout);
    }

    const std::vector<lineprinter::Page>& Pages() const {
        report_ = form->RDprint1.report();
        return report_.pages;
    }

    testsupport::ServerDatabase server{false};
    db::Database database{"Data_Base"};
    std::unique_ptr<TF_CertificadoInspecaoAvulsa> form = std::make_unique<TF_CertificadoInspecaoAvulsa>();

private:
    mutable lineprinter::Report report_;
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A number as the layouts print it ("1.206,000") read back.
double printedNumber(std::string text) {
    std::string plain;
    for (char c : text)
        if (c == ',') plain += '.';
        else if (c != '.' && c != ' ') plain += c;
    return std::stod(plain);
}

struct StandaloneCase {
    const char* golden;
    Layout layout;
    int items;
    std::string observation;  // typed in Memo1
};

const std::string kTwoLines = "PRIMEIRA LINHA DA OBSERVACAO\r\nSEGUNDA LINHA";

void PrintTo(const StandaloneCase& c, std::ostream* os) { *os << c.golden; }

const StandaloneCase kStandaloneCases[] = {
    // items 11 to 15, asterisks on 16, "X" lines 17 to 22, the frame block
    {"avulso_certificado_5_itens", ImpressaoCertificadoSanitarioAvulsoQuintara, 5, ""},
    // the asterisk line fills line 22: the observation goes to the next page, after "CONTINUA..."
    {"avulso_certificado_11_itens", ImpressaoCertificadoSanitarioAvulsoQuintara, 11, kTwoLines},
    // the asterisk step breaks the page with "CONTINUA..." on 22; 12 "X" lines from 11, no asterisks
    {"avulso_certificado_12_itens", ImpressaoCertificadoSanitarioAvulsoQuintara, 12, ""},
    // the item loop breaks the page with the mark on the 12th item's line
    {"avulso_certificado_13_itens", ImpressaoCertificadoSanitarioAvulsoQuintara, 13, kTwoLines},
    // 1000 characters: six lines on the first page, "CONTINUA..." on the last item's line, two more
    {"avulso_certificado_observacao_longa", ImpressaoCertificadoSanitarioAvulsoQuintara, 5,
     repeat("MANTER SOB REFRIGERACAO ", 41) + "CARGA LACRADA NA"},
    // the asterisk step breaks the page without a mark; observation and "X" on 12 to 25, 26 empty
    {"avulso_guia_15_itens_observacao", ImpressaoGuiaTransitoAvulsoQuintara, 15, kTwoLines},
    // neither asterisks nor observation lines: the frame block follows on the same page
    {"avulso_guia_15_itens_sem_observacao", ImpressaoGuiaTransitoAvulsoQuintara, 15, ""},
    // "OBS:" and 200 characters: two lines, the second ending in 48 "X"
    {"avulso_guia_observacao_200", ImpressaoGuiaTransitoAvulsoQuintara, 3,
     repeat("CARGA LACRADA NA ORIGEM ", 8) + "SIF 1234"},
};

class StandaloneDumps : public ::testing::TestWithParam<StandaloneCase> {};

}  // namespace

TEST_P(StandaloneDumps, PrintPagesAsTheGoldenDump) {
    const StandaloneCase& c = GetParam();
    StandaloneFixture f;
    f.form->Memo1.Text = c.observation;
    f.Print(c.layout, c.items);
    ExpectGolden(c.golden, lineprinter::textDump(f.form->RDprint1.report()));
}

INSTANTIATE_TEST_SUITE_P(Dumps, StandaloneDumps, ::testing::ValuesIn(kStandaloneCases), testsupport::PrintedName());

namespace {

struct TotalsCase {
    Layout layout;
    int items;
    int frameLine;  // line of the totals
    int volumeColumn;
};

void PrintTo(const TotalsCase& c, std::ostream* os) {
    *os << (c.layout == ImpressaoCertificadoSanitarioAvulsoQuintara ? "certificate " : "guide ") << c.items << " items";
}

const TotalsCase kTotalsCases[] = {
    {ImpressaoCertificadoSanitarioAvulsoQuintara, 30, 24, 97},
    {ImpressaoGuiaTransitoAvulsoQuintara, 31, 27, 96},
};

class StandaloneTotals : public ::testing::TestWithParam<TotalsCase> {};

}  // namespace

TEST_P(StandaloneTotals, EachFrameBlockTotalsTheItemsOfItsOwnPage) {
    const TotalsCase& c = GetParam();
    StandaloneFixture f;
    f.Print(c.layout, c.items);
    const auto& pages = f.Pages();
    ASSERT_EQ(pages.size(), 3u);
    int itemsSeen = 0;
    for (const auto& page : pages) {
        double weight = 0, volumes = 0, weightTotal = -1, volumeTotal = -1;
        for (const auto& p : page.prints) {
            if (p.line < c.frameLine && p.column == 76) weight += printedNumber(p.text), ++itemsSeen;
            if (p.line < c.frameLine && p.column == c.volumeColumn) volumes += printedNumber(p.text);
            if (p.line == c.frameLine && p.column == 76) weightTotal = printedNumber(p.text);
            if (p.line == c.frameLine && p.column == c.volumeColumn) volumeTotal = printedNumber(p.text);
        }
        EXPECT_GT(weight, 0);
        EXPECT_DOUBLE_EQ(weightTotal, weight);
        EXPECT_DOUBLE_EQ(volumeTotal, volumes);
    }
    EXPECT_EQ(itemsSeen, c.items);
}

INSTANTIATE_TEST_SUITE_P(Cases, StandaloneTotals, ::testing::ValuesIn(kTotalsCases), testsupport::PrintedName());

namespace {

int statements = 0;

int countStatement(unsigned, void*, void*, void*) {
    ++statements;
    return 0;
}

}  // namespace

TEST(StandaloneDocuments, PrintingRunsNoStatementAndChangesNoRow) {
    for (Layout layout : {ImpressaoCertificadoSanitarioAvulsoQuintara, ImpressaoGuiaTransitoAvulsoQuintara}) {
        StandaloneFixture f;
        f.form->Memo1.Text = repeat("OBSERVACAO ", 40);
        // the host's preparation writes its scratch rows and opens the form's queries
        f.Prepare(20);
        const int changes = sqlite3_total_changes(f.server.Handle());
        statements = 0;
        sqlite3_trace_v2(f.server.Handle(), SQLITE_TRACE_STMT, countStatement, nullptr);
        f.Run(layout);
        sqlite3_trace_v2(f.server.Handle(), 0, nullptr, nullptr);
        EXPECT_EQ(statements, 0);
        EXPECT_EQ(sqlite3_total_changes(f.server.Handle()), changes);
        EXPECT_GE(f.Pages().size(), 2u);  // it did print
    }
}

// A certificate page that holds only observation lines says "CONTINUA..."
// on the line below them; a page with items, on the line of its last item.
TEST(StandaloneDocuments, APageOfObservationLinesOnlyContinuesBelowThem) {
    StandaloneFixture f;
    // items on 11 to 15, asterisks on 16, six observation lines on 17 to 22,
    // twelve on page 2, the rest on page 3
    f.form->Memo1.Text = testsupport::Observacao(3000);
    f.Print(ImpressaoCertificadoSanitarioAvulsoQuintara, 5);
    ASSERT_EQ(f.Pages().size(), 3u);
    auto continua = [&](std::size_t page) {
        std::pair<int, int> at{0, 0};
        for (const auto& p : f.Pages()[page].prints)
            if (p.text == "CONTINUA...") at = {p.line, p.column};
        return at;
    };
    EXPECT_EQ(continua(0), std::make_pair(15, 124));
    EXPECT_EQ(continua(1), std::make_pair(23, 124));
    EXPECT_EQ(continua(2), std::make_pair(0, 0));
    EXPECT_EQ(testsupport::SharedCells(f.form->RDprint1.report()), "");
}

// Every page that another page follows carries "CONTINUA..." at column 124
// (the certificate) and no page loses the observation or prints it over an
// item or the frame block, whatever the number of items.
TEST(StandaloneDocuments, EveryPageBeforeAnotherSaysItContinuesAndTheObservationIsWhole) {
    for (Layout layout : {ImpressaoCertificadoSanitarioAvulsoQuintara, ImpressaoGuiaTransitoAvulsoQuintara}) {
        const bool certificado = layout == ImpressaoCertificadoSanitarioAvulsoQuintara;
        for (int items = 10; items <= 27; ++items) {
            for (const std::string& observacao : {std::string(), testsupport::Observacao(700, true)}) {
                SCOPED_TRACE(std::string(certificado ? "certificate" : "guide") + ", " + std::to_string(items) +
                             " items, observation of " + std::to_string(observacao.size()));
                StandaloneFixture f;
                f.form->Memo1.Text = observacao;
                f.Print(layout, items);
                const lineprinter::Report report = f.form->RDprint1.report();
                for (std::size_t page = 0; page < report.pages.size(); ++page) {
                    int continua = 0;
                    for (const auto& p : report.pages[page].prints) continua += p.text == "CONTINUA...";
                    const bool ultima = page + 1 == report.pages.size();
                    EXPECT_EQ(continua, certificado && !ultima ? 1 : 0) << "page " << page + 1;
                }
                EXPECT_EQ(testsupport::SharedCells(report), "");
                EXPECT_EQ(testsupport::ObservacaoImpressa(report), testsupport::SoObservacao(observacao));
            }
        }
    }
}
