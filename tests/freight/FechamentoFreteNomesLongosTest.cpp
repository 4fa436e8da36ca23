// Names as long as real carriers' and sectors' are (the demo's carriers 102
// and 103, delivery sector 10 and carrier 102's city): on the details a code
// is never cut and a name that does not fit ends in "…" and shows whole in
// its tool tip; the list cuts a name only when no other column has room to
// give; the closing report cuts a long value at its column's edge, and none
// of its texts runs over another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <string>
#include <vector>

#include "FreightFixture.h"
#include "frame/Rotinas.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "freight/FechamentoFreteVendasDetalheViagem.h"
#include "freight/RelatorioFechamentoFrete.h"
#include "platform/report/DataSetSource.h"
#include "platform/report/Font.h"
#include "platform/report/Report.h"

namespace {

using freighttest::kHoje;
using freighttest::kSetor10;
using freighttest::kTransportadora102;
using Detalhe = freight::TF_FechamentoFreteVendasDetalhe;
using Viagem = freight::TF_FechamentoFreteVendasDetalheViagem;

class NomesLongos : public freighttest::RomaneioDetail {
protected:
    void SetUp() override {
        RomaneioDetail::SetUp();
        Open();
        Search(true, true, kHoje - 21, kHoje, "0");
    }

    // A code shows whole, inside its panel.
    static void Inteiro(ui::Label& l) {
        const std::string what = l.Name() + " \"" + l.Caption() + "\"";
        EXPECT_FALSE(l.Caption().empty()) << what;
        EXPECT_EQ(l.ShownText(), l.Caption()) << what;
        EXPECT_GE(l.contentsRect().width(), l.fontMetrics().horizontalAdvance(l.text())) << what;
        DentroDoPainel(l);
    }

    // A name shows whole when it fits; else cut with "…", whole in its tool tip.
    static void Nome(ui::Label& l, const std::string& nome) {
        const std::string what = l.Name();
        EXPECT_EQ(l.Caption(), nome) << what;
        DentroDoPainel(l);
        const std::string mostrado = l.ShownText();
        const bool cabe = l.contentsRect().width() >= l.fontMetrics().horizontalAdvance(l.text());
        if (cabe) {
            EXPECT_EQ(mostrado, nome) << what;
            return;
        }
        const std::string reticencias = "…";
        ASSERT_GT(mostrado.size(), reticencias.size()) << what;
        EXPECT_EQ(mostrado.substr(mostrado.size() - reticencias.size()), reticencias) << what << ": " << mostrado;
        EXPECT_EQ(nome.rfind(mostrado.substr(0, mostrado.size() - reticencias.size()), 0), 0u) << what;
        EXPECT_LE(l.fontMetrics().horizontalAdvance(QString::fromStdString(mostrado)), l.contentsRect().width())
            << what;
        QHelpEvent dica(QEvent::ToolTip, l.rect().center(), l.mapToGlobal(l.rect().center()));
        QApplication::sendEvent(&l, &dica);
        EXPECT_EQ(QToolTip::text().toStdString(), nome) << what;
        QToolTip::hideText();
    }

    // Inside the panel that holds it: nothing drawn past the panel's edge.
    static void DentroDoPainel(QWidget& w) {
        QWidget* painel = w.parentWidget();
        const QRect onde(w.mapTo(painel, QPoint(0, 0)), w.size());
        EXPECT_TRUE(painel->contentsRect().contains(onde)) << w.objectName().toStdString();
    }
};

TEST_F(NomesLongos, TheRomaneioDetailShowsItsCodesWholeAndCutsOnlyNamesThatDoNotFit) {
    for (const char* row : {"R514", "R511"}) {
        NoDetalhe(row, [&](Detalhe& d) {
            ASSERT_TRUE(testsupport::WaitUntilActive(&d));
            EXPECT_EQ(d.DBText3->Caption(), "102") << row;
            for (ui::Label* codigo : {static_cast<ui::Label*>(d.DBText2), static_cast<ui::Label*>(d.DBText3),
                                      static_cast<ui::Label*>(d.txtPlaca), static_cast<ui::Label*>(d.DBText8)})
                Inteiro(*codigo);
            Nome(*d.DBText4, kTransportadora102);
        });
    }
    NoDetalhe("R514", [&](Detalhe& d) { Nome(*d.txtSetorEntrega, kSetor10); });
}

TEST_F(NomesLongos, TheTripDetailShowsTheCarriersCodeWholeAndCutsOnlyItsName) {
    ASSERT_TRUE(GoTo("V1"));
    Enquanto<Viagem>([&] { form->b_detalhe->Click(); },
                     [&](Viagem& d) {
                         EXPECT_EQ(d.DBEdit5->Text(), "102");
                         Inteiro(*d.txtPlaca);
                         Nome(*d.DBText1, kTransportadora102);
                     },
                     "V1");
}

TEST_F(NomesLongos, TheListCutsANameOnlyWhenNoOtherColumnHasRoomToGive) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), testsupport::kWindowTimeoutMs));
    QApplication::processEvents();
    ui::Grid& grid = *form->grdRomaneio;
    const std::vector<std::string> cortados = freighttest::TextosCortados(grid);
    // Only the longest names, and only once every column is down to its contents.
    for (const std::string& c : cortados) EXPECT_EQ(c.rfind("Razão Social: ", 0), 0u) << c;
    if (!cortados.empty()) {
        EXPECT_EQ(freighttest::ColunasComFolga(grid), std::vector<std::string>{});
    }

    // A wider window shows them whole.
    form->resize(1500, form->height());
    QApplication::processEvents();
    EXPECT_EQ(freighttest::TextosCortados(grid), std::vector<std::string>{});
}

// ---------------------------------------------------------------- the report

// The report of carrier 102's closed romaneio 514, prepared as the e-mail
// prepares it.
report::Document Relatorio102() {
    frame::LimpaClausulaIn(90);
    frame::InsereClausulaIn(90, rtl::Variant(514));
    db::Query dados("Data_Base");
    dados.SQL.Text(freight::SqlFechamentoFrete());
    dados.ParamByName("EMPRESA").AsFloat = 1;
    dados.ParamByName("TRANSPORTADORA").AsFloat = 102;
    dados.ParamByName("CHAVE").AsFloat = 90;
    dados.ParamByName("CHAVE_VIAGEM").AsFloat = 91;
    dados.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = 0;
    dados.Open();
    EXPECT_FALSE(dados.IsEmpty());
    report::DataSetSource fonte(&dados);
    report::Report r;
    freight::MontaRelatorioFechamentoFrete(r);
    r.DataPipeline = &fonte;
    report::Document doc = r.Prepare();
    frame::LimpaClausulaIn(90);
    return doc;
}

TEST_F(NomesLongos, NoTextOfTheReportRunsOverAnotherALongValueIsCutAtItsColumnsEdge) {
    const report::Document doc = Relatorio102();
    ASSERT_EQ(doc.PageCount(), 1);
    std::vector<std::pair<std::string, QRectF>> textos;
    for (const report::Op& op : doc.Pages[0].Ops) {
        const auto* t = std::get_if<report::TextOp>(&op);
        if (!t) continue;
        const std::string texto = doc.TextOf(*t, 1);
        if (texto.empty()) continue;
        // The text within its box.
        EXPECT_LE(report::TextWidthMm(t->TextFont, texto), t->Rect.width() + 0.01) << texto;
        // Where it is drawn: its width from the side it is aligned to.
        const double largura = report::TextWidthMm(t->TextFont, texto);
        const double left = t->Align == report::Alignment::Right    ? t->Rect.right() - largura
                            : t->Align == report::Alignment::Center ? t->Rect.center().x() - largura / 2
                                                                    : t->Rect.left();
        textos.emplace_back(texto, QRectF(left, t->Rect.top(), largura, t->Rect.height() - 0.3));
    }
    for (std::size_t i = 0; i < textos.size(); ++i)
        for (std::size_t j = i + 1; j < textos.size(); ++j)
            EXPECT_FALSE(textos[i].second.intersects(textos[j].second))
                << "\"" << textos[i].first << "\" and \"" << textos[j].first << "\"";

    // The long names cut, never dropped: their beginnings show.
    const std::string pagina = doc.PageText(1);
    for (const char* parte : {"102 - Translog Cerrado Transportes", "Nossa Senhora do Livramento", "Cuiabá - Capital"})
        EXPECT_NE(pagina.find(parte), std::string::npos) << parte << "\n" << pagina;
    EXPECT_NE(pagina.find("…"), std::string::npos) << pagina;
}

}  // namespace
