// A click on a column title of a list form sorts its query by that column.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

#include "frame/baseforms/BaseForms5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/ScriptedServices.h"
#include "support/ServerFixture.h"
#include "support/WindowWait.h"

namespace {

// Clicks the column titles of a small list form with simulated mouse events, so the whole path
// from the header through the grid's handler to CliqueTitulo is run. Each case puts its SQL lines
// into the form's query, opens it, clicks one title twice and compares the lines, the open state
// and the first record shown. The table is created and the database attached before any form opens
// its query.
struct ListForm : frame::TF_Consult_Form5 {
    ListForm() {
        Q_Cliente = Own<db::Query>();
        DS_Cliente = Own<db::DataSource>(Q_Cliente);
        grdCliente = new ui::Grid(Client, "grdCliente");
        (new QVBoxLayout(Client))->addWidget(grdCliente);
        grdCliente->AddColumn({.Name = "c", .Caption = "Código", .FieldName = "CODIGO", .ReadOnly = true});
        grdCliente->AddColumn({.Name = "n", .Caption = "Nome", .FieldName = "NOME", .ReadOnly = true});
        grdCliente->SetDataSource(DS_Cliente);
        grdCliente->OnTitleClick = [this](ui::GridColumn& c) { CliqueTitulo(c); };
        resize(500, 300);
    }
    db::Query* Q_Cliente;
    db::DataSource* DS_Cliente;
    ui::Grid* grdCliente;
};

std::vector<std::string> Lines(const db::Query& q) {
    std::vector<std::string> out;
    for (int i = 0; i < q.SQL.Count(); ++i) out.push_back(q.SQL[i]);
    return out;
}

// The click goes to the header's viewport, the child widget that receives the mouse events of a Qt
// scroll area. The point lies 5 pixels inside the section's left edge and at half the header's
// height, so it hits the title of the given column.
void ClickTitle(ui::Grid* g, int column) {
    auto* h = g->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
}

TEST(CliqueTitulo, RewritesTheOrderLinesAndReopens) {
    testsupport::ServerDatabase server(false);
    server.Exec("CREATE TABLE CLIENTE_TESTE (CODIGO INTEGER PRIMARY KEY, NOME VARCHAR(60))");
    server.Exec("INSERT INTO CLIENTE_TESTE (CODIGO, NOME) VALUES (1, 'Carla')");
    server.Exec("INSERT INTO CLIENTE_TESTE (CODIGO, NOME) VALUES (2, 'Ana')");
    server.Exec("INSERT INTO CLIENTE_TESTE (CODIGO, NOME) VALUES (3, 'Bruno')");
    db::Database database{"Data_Base"};
    database.Attach(server.Handle());
    testsupport::ScriptedDialogs dialogs;

    struct Case {
        std::vector<std::string> sql;
        int click;
        std::vector<std::string> expected;
        const char* first;
    };
    const std::vector<Case> cases = {
        // No marker: the condition marker comes first.
        {{"SELECT CODIGO, NOME FROM CLIENTE_TESTE"},
         1,
         {"SELECT CODIGO, NOME FROM CLIENTE_TESTE", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
          "ORDER BY \"NOME\""},
         "Ana"},
        // The old order is replaced.
        {{"SELECT CODIGO, NOME FROM CLIENTE_TESTE", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
          "ORDER BY CODIGO DESC"},
         0,
         {"SELECT CODIGO, NOME FROM CLIENTE_TESTE", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
          "ORDER BY \"CODIGO\""},
         "Carla"},
    };
    for (const auto& c : cases) {
        // A new form for each case keeps the SQL lines written by one case's clicks out of the
        // next one.
        ListForm f;
        for (const auto& line : c.sql) f.Q_Cliente->SQL.Add(line);
        f.Q_Cliente->Open();
        f.Show();
        // Section positions are read from the laid-out header, so the window has to be on screen
        // before the first click.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, testsupport::kWindowTimeoutMs));
        ClickTitle(f.grdCliente, c.click);
        ClickTitle(f.grdCliente, c.click);  // ascending again, not reversed
        EXPECT_EQ(Lines(*f.Q_Cliente), c.expected);
        ASSERT_TRUE(f.Q_Cliente->Active());
        // Row 0 of the NOME column. By name, Ana comes before Bruno and Carla; by ascending
        // CODIGO, record 1 is Carla, where the replaced descending order would have shown Bruno.
        EXPECT_EQ(f.grdCliente->CellText(0, 1), c.first);
    }
}

}  // namespace
