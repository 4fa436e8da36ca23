#pragma once
// What the tests of the freight screens share: the clock fixed at
// 2026-12-17 15:00 before the demo is made (the demo's dates are relative to
// that day), the demo database attached as "Data_Base" with the lookup
// dialogs, scripted dialogs, and the list form opened through its show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/lookup/PesquisasGlobais.h"
#include "freight/FechamentoFreteVendas.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Grid.h"
#include "support/ExpectedWindows.h"
#include "support/ScriptedServices.h"
#include "support/ServerFixture.h"
#include "support/WindowWait.h"

namespace freighttest {

using freight::TF_FechamentoFreteVendas;

inline const double kHoje = rtl::EncodeDate(2026, 12, 17);

// The demo's names as long as real ones are: carriers 102 and 103, and the
// delivery sector of code 10.
inline const std::string kTransportadora102 = "Translog Cerrado Transportes e Logística Integrada do Centro-Oeste Ltda";
inline const std::string kTransportadora103 =
    "Rodoviário Araguaia Transportes de Cargas Frigorificadas e Perecíveis S.A.";
inline const std::string kSetor10 = "Cuiabá - Capital, Várzea Grande, Santo Antônio e Região da Baixada Cuiabana";

struct FixedClock {
    FixedClock() {
        rtl::SetClock([] { return kHoje + 0.625; });
    }
    ~FixedClock() { rtl::ResetClock(); }
};

// The visible top-level window of a type, if any.
template <class T>
T* Showing() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// Types into the focused control key by key; a character without a key of
// its own comes as the text of a key event, as a keyboard layout gives it.
inline void TeclaTexto(QWidget* control, const std::string& texto) {
    for (const QChar c : QString::fromStdString(texto)) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(control, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &press);
    }
}

namespace detail {
template <class T>
void PollShown(std::function<void(T&)> f, QElapsedTimer since, int ticket) {
    QTimer::singleShot(10, [f, since, ticket] {
        if (T* t = Showing<T>()) {
            testsupport::ExpectedWindows::Taken(ticket, t);
            f(*t);
        } else if (!since.hasExpired(testsupport::kWindowTimeoutMs)) {
            PollShown<T>(f, since, ticket);
        } else {
            testsupport::ExpectedWindows::Dropped(ticket);
        }
    });
}
}  // namespace detail

// Runs f on the window of type T as soon as it shows (modal loops included);
// gives up after a while, counted in time rather than in polls, so that a
// window that never comes fails and one late on a busy machine does not.
// Until then a modal window of type T is one the test waits for; any other
// that comes up fails the test at once (testsupport::ExpectedWindows).
template <class T>
void WhenShown(std::function<void(T&)> f) {
    QElapsedTimer since;
    since.start();
    const int ticket = testsupport::ExpectedWindows::Await([](QWidget* w) { return dynamic_cast<T*>(w) != nullptr; });
    detail::PollShown<T>(std::move(f), since, ticket);
}

// The titles and cell texts of a grid that their columns cut, as the grid
// draws them: titles in the header's bold, values in the grid's own font,
// each with the margins the style gives a cell.
inline std::vector<std::string> TextosCortados(ui::GridBase& grid) {
    grid.ensurePolished();
    QFont negrito = grid.horizontalHeader()->font();
    negrito.setBold(true);
    const QFontMetrics titulo(negrito), celula(grid.font());
    const int margem = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    std::vector<std::string> cortados;
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        if (grid.isColumnHidden(i)) continue;
        const ui::GridColumn& coluna = grid.Column(i);
        const int largura = grid.columnWidth(i);
        if (largura < titulo.horizontalAdvance(QString::fromStdString(coluna.Caption)) + margem)
            cortados.push_back(coluna.Caption);
        if (coluna.CheckBox) continue;
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            const std::string texto = grid.CellText(row, i);
            if (largura < celula.horizontalAdvance(QString::fromStdString(texto)) + margem)
                cortados.push_back(coluna.Caption + ": " + texto);
        }
    }
    return cortados;
}

// The visible columns wider than their title and values need (beyond the
// few pixels a grid keeps around them): room that a cut column could have.
inline std::vector<std::string> ColunasComFolga(ui::GridBase& grid) {
    grid.ensurePolished();
    QFont negrito = grid.horizontalHeader()->font();
    negrito.setBold(true);
    const QFontMetrics titulo(negrito), celula(grid.font());
    const int margem = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    const int folga = 12;
    std::vector<std::string> largas;
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        if (grid.isColumnHidden(i)) continue;
        const ui::GridColumn& coluna = grid.Column(i);
        int precisa = titulo.horizontalAdvance(QString::fromStdString(coluna.Caption)) + margem;
        if (coluna.CheckBox)
            precisa = std::max(precisa, grid.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &grid) + margem);
        else
            for (int row = 0; row < grid.model()->rowCount(); ++row)
                precisa =
                    std::max(precisa, celula.horizontalAdvance(QString::fromStdString(grid.CellText(row, i))) + margem);
        if (grid.columnWidth(i) > precisa + folga) largas.push_back(coluna.Caption);
    }
    return largas;
}

class FreightList : public ::testing::Test {
protected:
    void SetUp() override {
        database.Attach(server.Handle());
        frame::CriaPesquisasGlobais();
    }
    void TearDown() override {
        form.reset();
        frame::LiberaPesquisasGlobais();
    }

    // Creates the list form and shows it: the first search runs.
    TF_FechamentoFreteVendas& Open() {
        form = std::make_unique<TF_FechamentoFreteVendas>();
        freight::F_FechamentoFreteVendas = form.get();
        form->Show();
        return *form;
    }

    // The rows listed, in order: "R<romaneio>" or "V<trip>".
    std::vector<std::string> Listed() {
        std::vector<std::string> rows;
        db::Query& q = *form->Q_Romaneio;
        for (int row = 0; row < q.RecordCount(); ++row) {
            const auto rom = q.FieldByName("SEQUENCIAL_ROMANEIO").ValueAt(row);
            rows.push_back(rom.IsNull() ? "V" + q.FieldByName("ID_VIAGEM_TRANSPORTADORA").ValueAt(row).AsString()
                                        : "R" + rom.AsString());
        }
        return rows;
    }

    void Search(bool pendentes, bool fechados, double de, double ate, const std::string& transportadora) {
        // Ticking the boxes searches too; the last search is the one that counts.
        form->CheckBox1->SetChecked(pendentes);
        form->CheckBox3->SetChecked(fechados);
        form->AdrockDateTimeEdit1->SetDate(de);
        form->AdrockDateTimeEdit2->SetDate(ate);
        form->edtTransportadora->SetText(transportadora);
        form->b_Novo->Click();
    }

    bool GoTo(const std::string& key) {
        db::Query& q = *form->Q_Romaneio;
        const std::string field = key[0] == 'R' ? "SEQUENCIAL_ROMANEIO" : "ID_VIAGEM_TRANSPORTADORA";
        return q.Locate(field, rtl::Variant(std::stoll(key.substr(1))));
    }

    FixedClock clock;
    testsupport::ServerDatabase server;
    db::Database database{"Data_Base"};
    testsupport::ScriptedDialogs dialogs;
    testsupport::ExpectedWindows windows;
    std::unique_ptr<TF_FechamentoFreteVendas> form;
};

// The romaneio detail, opened through the list.
class RomaneioDetail : public FreightList {
protected:
    void SetUp() override {
        FreightList::SetUp();
        // Files the detail writes go to the test's own temporary folder.
        const char* antes = std::getenv("TMPDIR");
        tmpdirAntes_ = antes ? antes : "";
        tmpdirDefinido_ = antes != nullptr;
        setenv("TMPDIR", server.Folder().c_str(), 1);
    }
    void TearDown() override {
        FreightList::TearDown();
        if (tmpdirDefinido_) setenv("TMPDIR", tmpdirAntes_.c_str(), 1);
        else unsetenv("TMPDIR");
    }

    // Runs `inside` while the window of type T that `abre` shows is shown;
    // the window is closed afterwards when `inside` left it open, its
    // pending changes dropped.
    template <class T>
    void Enquanto(const std::function<void()>& abre, const std::function<void(T&)>& inside, const std::string& what) {
        bool ran = false;
        WhenShown<T>([&](T& d) {
            ran = true;
            ASSERT_TRUE(testsupport::WaitUntilActive(&d));
            inside(d);
            if (!d.isVisible()) return;
            if (d.MainTable) d.MainTable->CancelUpdates();
            d.Close();
            if (d.isVisible()) d.done(0);
        });
        abre();
        EXPECT_TRUE(ran) << what;
    }

    // Opens the detail of a list row with the list's button and runs
    // `inside` while it shows.
    void NoDetalhe(const std::string& row,
                   const std::function<void(freight::TF_FechamentoFreteVendasDetalhe&)>& inside) {
        ASSERT_TRUE(GoTo(row)) << row;
        Enquanto<freight::TF_FechamentoFreteVendasDetalhe>([&] { form->b_detalhe->Click(); }, inside, row);
    }

    // Types into a control as the user does and leaves it for the next one.
    static void Digita(QWidget* control, const char* text, QWidget* next) {
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        if (*text) QTest::keyClicks(control, text);
        else QTest::keyClick(control, Qt::Key_Delete);
        next->setFocus(Qt::TabFocusReason);
    }

    std::string Campo(const std::string& sql) { return testsupport::ValueText(server.Scalar(sql)); }

    // The rows of a statement on the screens' database, each row's columns
    // as their fields show them ("|" between columns, " " between rows).
    static std::string Linhas(const std::string& sql) {
        db::Query q("Data_Base");
        q.SQL.Text(sql);
        q.Open();
        std::string linhas;
        for (; !q.Eof(); q.Next()) {
            if (!linhas.empty()) linhas += " ";
            for (int i = 0; i < q.FieldCount(); ++i)
                linhas += (i ? "|" : "") + (q.Fields(i).IsNull() ? std::string("null") : q.Fields(i).AsString());
        }
        return linhas;
    }

    std::string tmpdirAntes_;
    bool tmpdirDefinido_ = false;
};

}  // namespace freighttest
