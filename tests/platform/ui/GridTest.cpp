// The grids over a small table of records: check-box columns posting at
// once, footer summaries, title clicks, cell colours and the export sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QVBoxLayout>

#include "platform/db/DataSource.h"
#include "platform/db/MemDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "support/MemoryGridSource.h"
#include "support/ScriptedServices.h"
#include "support/WindowWait.h"

namespace {

using Table = testsupport::MemoryGridSource;

// Builds a fresh table for each caller, so a test may change its rows freely. A value's place in a
// row follows the field list here, not the grid's columns: SELECIONADO is value 4 of a row but
// column 5 of GridForm.
Table Romaneios() {
    Table t;
    t.fields = {"SEQUENCIAL_ROMANEIO",   "RAZAO_SOCIAL", "VALOR_FRETE",
                "DATA_FECHAMENTO_FRETE", "SELECIONADO",  "SITUACAO_APROVACAO"};
    t.kinds = {{"SEQUENCIAL_ROMANEIO", ui::FieldKind::Number},
               {"VALOR_FRETE", ui::FieldKind::Number},
               {"DATA_FECHAMENTO_FRETE", ui::FieldKind::Date},
               {"SELECIONADO", ui::FieldKind::Number}};
    t.formats = {{"VALOR_FRETE", "##,###,##0.00"}};
    // Each record has its use: only the second has a closing date, and the third has no freight
    // value, which tries the sum and the export with a null.
    t.rows = {
        {1001, "Transportes Alfa", 1234.5, rtl::Variant(), 0, "S"},
        {1002, "Rodoviário Beta", 10.0, rtl::Variant::FromDate(46000), 0, "N"},
        {1003, "Gama Cargas", rtl::Variant(), rtl::Variant(), 0, "S"},
    };
    return t;
}

struct GridForm : ui::Form {
    // The tests address columns by the order they are added here: 0 Aprovado, 1 Romaneio, 2 Razão
    // Social, 3 Valor Frete, 4 the hidden closing date, 5 Enviar. A column put in between shifts
    // the numbers in the tests.
    GridForm() {
        auto* l = new QVBoxLayout(this);
        l->addWidget(grid);
        resize(700, 300);
        // The box is ticked for "S" and clear for "N". Being read-only, it shows the approval but
        // must not change it on a click.
        grid->AddColumn({.Name = "colAprovado",
                         .Caption = "Aprovado",
                         .FieldName = "SITUACAO_APROVACAO",
                         .Width = 83,
                         .Alignment = Qt::AlignCenter,
                         .ReadOnly = true,
                         .CheckBox = true,
                         .ValueChecked = "S",
                         .ValueUnchecked = "N"});
        grid->AddColumn({.Name = "colRomaneio",
                         .Caption = "Romaneio",
                         .FieldName = "SEQUENCIAL_ROMANEIO",
                         .Width = 85,
                         .ReadOnly = true,
                         .Footer = ui::SummaryKind::Count,
                         .FooterFormat = "Total:,0"});
        grid->AddColumn({.Name = "colRazao",
                         .Caption = "Razão Social",
                         .FieldName = "RAZAO_SOCIAL",
                         .Width = 187,
                         .ReadOnly = true});
        grid->AddColumn({.Name = "colValor",
                         .Caption = "Valor Frete",
                         .FieldName = "VALOR_FRETE",
                         .Width = 85,
                         .Alignment = Qt::AlignRight | Qt::AlignVCenter,
                         .ReadOnly = true,
                         .Footer = ui::SummaryKind::Sum,
                         .FooterFormat = "#,0.00"});
        // Hidden, yet it keeps its number 4, so Enviar remains column 5.
        grid->AddColumn(
            {.Name = "colFechamento", .FieldName = "DATA_FECHAMENTO_FRETE", .ReadOnly = true, .Visible = false});
        // The one column here that can be edited. It names no checked value of its own, and a tick
        // is expected to write 1.
        ui::GridColumn enviar{.Name = "colEnviar",
                              .Caption = "Enviar",
                              .FieldName = "SELECIONADO",
                              .Width = 48,
                              .Alignment = Qt::AlignCenter,
                              .CheckBox = true,
                              .Color = QColor(0xFF, 0xFF, 0xCC)};
        grid->AddColumn(enviar);
    }
    ui::Grid* grid = new ui::Grid(this, "grdRomaneio");
};

// Asks the style where it would put the check box of a cell and returns its centre. The feature
// flag makes the style reserve room for the box, and the alignment must match the centred columns.
// The point is in viewport coordinates, so clicks have to go to the viewport.
QPoint CheckPoint(ui::GridBase* g, int row, int col) {
    QStyleOptionViewItem opt;
    opt.rect = g->visualRect(g->model()->index(row, col));
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    opt.displayAlignment = Qt::AlignCenter;
    return g->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, g).center();
}

TEST(Grid, CheckBoxColumnPostsAtOnceAndRefusalsKeepTheValue) {
    testsupport::ScriptedDialogs dialogs;
    // Declared before the form, so the table outlives the grid that reads it.
    Table t = Romaneios();
    GridForm f;
    f.grid->SetSource(&t);
    f.Show();
    // Cell positions are needed for the clicks, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, testsupport::kWindowTimeoutMs));

    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, CheckPoint(f.grid, 1, 5));
    EXPECT_EQ(t.posts, 1);
    // The same field as grid column 5, found at place 4 of the record. The value is already in the
    // table, with no move to another row needed.
    EXPECT_EQ(t.rows[1][4].AsFloat(), 1.0);
    EXPECT_TRUE(f.grid->CellChecked(1, 5));

    // A read-only check column ignores the click.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, CheckPoint(f.grid, 1, 0));
    EXPECT_EQ(t.rows[1][5].AsString(), "N");

    // A refused post (message then the silent abort) leaves the box clear.
    dialogs.ExpectMessage("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtInformation, ui::mrOk);
    // Runs before the table takes the new value. Throwing EAbort refuses the post, and no second
    // message may follow, as only one is scripted.
    t.beforePost = [](int) {
        ui::MessageDlg("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtInformation, {ui::mbOK});
        throw rtl::EAbort();
    };
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, CheckPoint(f.grid, 2, 5));
    // Still 1, from the first click: the refused post does not count.
    EXPECT_EQ(t.posts, 1);
    EXPECT_FALSE(f.grid->CellChecked(2, 5));
}

TEST(Grid, FooterCountsAndSumsAndFollowsChanges) {
    Table t = Romaneios();
    GridForm f;
    f.grid->SetSource(&t);
    EXPECT_EQ(f.grid->FooterText(1), "Total:3");
    // 1234.5 + 10.0 = 1244.5; the null of the third record adds nothing. The pattern is written
    // with a comma for thousands and a point for decimals, but the text comes out the Brazilian
    // way round.
    EXPECT_EQ(f.grid->FooterText(3), "1.244,50");
    EXPECT_EQ(f.grid->FooterText(2), "");
    // Fills in the null, so the sum grows by 1000 to 2244.5. The grid is not told directly; it has
    // to follow the table's own notice.
    t.SetValue(2, "VALOR_FRETE", rtl::Variant(1000.0));
    EXPECT_EQ(f.grid->FooterText(3), "2.244,50");
    // A cell takes the format of its field; the column's FooterFormat is for the footer alone.
    EXPECT_EQ(f.grid->CellText(0, 3), "1.234,50");
}

TEST(Grid, ColumnsFollowTheirFieldsWhenADatasetMakesThemAgain) {
    db::MemDataSet mem;
    db::DataSource source(&mem);
    ui::Grid grid(nullptr, "grdTotais");
    grid.AddColumn({.Name = "colNome", .FieldName = "NOME"});
    grid.AddColumn(
        {.Name = "colValor", .FieldName = "VALOR", .Footer = ui::SummaryKind::Sum, .FooterFormat = "#,0.00"});
    grid.AddColumn({.Name = "colPeso", .FieldName = "PESO", .Footer = ui::SummaryKind::Sum, .FooterFormat = "#,0.000"});
    // Attached while the dataset is closed and has no fields yet, so the columns can only find
    // theirs when it opens.
    grid.SetDataSource(&source);
    // Opens mem with its fields in the given order and two records.
    auto open = [&](std::vector<std::string> order) {
        // Closed before its field definitions are cleared, so each round builds its fields anew
        // and a column may not hold on to one from the round before.
        mem.Close();
        mem.ClearFieldDefs();
        for (const auto& name : order)
            mem.AddFieldDef(name, name == "NOME" ? db::FieldType::String : db::FieldType::Float);
        mem.Open();
        // The records hold 1000 and 2000 in VALOR and 0.5 and 1.0 in PESO, hence the sums 3000 and
        // 1.5 expected below.
        for (int k = 1; k <= 2; ++k) {
            mem.Append();
            mem.FieldByName("NOME").AsString = "Cliente " + std::to_string(k);
            mem.FieldByName("VALOR").AsFloat = 1000.0 * k;
            mem.FieldByName("PESO").AsFloat = 0.5 * k;
            mem.Post();
        }
    };
    struct Case {
        std::vector<std::string> order;
    };
    // Across the three orders each field stands once in each place, so a column that remembered a
    // position would read the wrong field in some round.
    const Case cases[] = {{{"NOME", "VALOR", "PESO"}}, {{"PESO", "NOME", "VALOR"}}, {{"VALOR", "PESO", "NOME"}}};
    for (const auto& c : cases) {
        open(c.order);
        SCOPED_TRACE(c.order.front());
        EXPECT_EQ(grid.CellText(1, 0), "Cliente 2");
        // The field has no format here, so the cell shows the bare number while the footer of the
        // same column uses its own pattern.
        EXPECT_EQ(grid.CellText(0, 1), "1000");
        EXPECT_EQ(grid.FooterText(1), "3.000,00");
        EXPECT_EQ(grid.FooterText(2), "1,500");
    }
    // A column given another field reads that one.
    grid.Column(0).FieldName = "VALOR";
    EXPECT_EQ(grid.CellText(1, 0), "2000");
    // A name that no field has gives an empty cell, not an error.
    grid.Column(0).FieldName = "NADA";
    EXPECT_EQ(grid.CellText(1, 0), "");
    grid.SetDataSource(nullptr);
}

TEST(Grid, ARecordBeingInsertedShowsAsARowOfItsOwnAndTheOthersStay) {
    db::MemDataSet mem;
    mem.AddFieldDef("NOME", db::FieldType::String);
    mem.Open();
    for (const char* nome : {"Ana", "Bruno", "Carla", "Davi"}) {
        mem.Append();
        mem.FieldByName("NOME").AsString = nome;
        mem.Post();
    }
    db::DataSource source(&mem);
    ui::DBGrid grid(nullptr, "grdNomes");
    grid.AddColumn({.Name = "colNome", .FieldName = "NOME"});
    grid.SetDataSource(&source);
    // Joins the rows as the grid shows them, so a blank record leaves an empty place between
    // commas.
    auto linhas = [&] {
        std::string t;
        for (int row = 0; row < grid.model()->rowCount(); ++row) t += (row ? "," : "") + grid.CellText(row, 0);
        return t;
    };
    struct Case {
        const char* what;
        bool append;
        const char* during;  // the rows while the new record is typed
        int current;         // the grid's current row meanwhile
        const char* after;   // once it is posted
    };
    // From Bruno, an insert puts the new record before him, at row 1, and an append puts it last,
    // at row 4. Posting must not move it.
    const Case cases[] = {
        {"insert", false, "Ana,Eva,Bruno,Carla,Davi", 1, "Ana,Eva,Bruno,Carla,Davi"},
        {"append", true, "Ana,Bruno,Carla,Davi,Eva", 4, "Ana,Bruno,Carla,Davi,Eva"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases start from the same record, wherever the last one ended.
        mem.First();
        mem.Next();  // on Bruno
        if (c.append) mem.Append();
        else mem.Insert();
        mem.FieldByName("NOME").AsString = "Eva";
        EXPECT_EQ(linhas(), c.during);
        EXPECT_EQ(grid.currentIndex().row(), c.current);
        mem.Post();
        EXPECT_EQ(linhas(), c.after);
        // Taken away again: the others as they were.
        mem.Delete();
        EXPECT_EQ(linhas(), "Ana,Bruno,Carla,Davi");
    }
    // A new record given up leaves the rows as they were.
    mem.First();
    mem.Insert();
    // The new record stands before Ana and has no name yet, so the text begins with a bare comma.
    EXPECT_EQ(linhas(), ",Ana,Bruno,Carla,Davi");
    mem.Cancel();
    EXPECT_EQ(linhas(), "Ana,Bruno,Carla,Davi");
    grid.SetDataSource(nullptr);
}

TEST(Grid, TitleClickAndRowColours) {
    Table t = Romaneios();
    GridForm f;
    f.grid->SetSource(&t);
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, testsupport::kWindowTimeoutMs));
    std::string clicked;
    f.grid->OnTitleClick = [&](ui::GridColumn& c) { clicked = c.FieldName; };
    auto* header = f.grid->horizontalHeader();
    // Ten pixels into the title keeps clear of the section's edge, where a press would start a
    // resize instead of a click.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 10, header->height() / 2));
    EXPECT_EQ(clicked, "RAZAO_SOCIAL");

    // Closed rows in red; the current row white on navy.
    f.grid->OnCustomDrawCell = [&](int row, const ui::GridColumn&, ui::CellStyle& s) {
        // Leaves the selected row alone; otherwise a closed record that is also the current one
        // would lose its white text.
        if (!t.Value(row, "DATA_FECHAMENTO_FRETE").IsNull() && !s.Selected) s.Text = Qt::red;
    };
    t.SetCurrentRow(0);
    // Row 1 is the one with a closing date. Row 2 has none and keeps black.
    EXPECT_EQ(f.grid->StyleOf(1, 2).Text, QColor(Qt::red));
    EXPECT_EQ(f.grid->StyleOf(2, 2).Text, QColor(Qt::black));
    // The colour given to the Enviar column holds for rows that are not current.
    EXPECT_EQ(f.grid->StyleOf(2, 5).Background, QColor(0xFF, 0xFF, 0xCC));
    EXPECT_EQ(f.grid->StyleOf(0, 2).Background, QColor(0x0A, 0x24, 0x6A));
    EXPECT_EQ(f.grid->StyleOf(0, 2).Text, QColor(Qt::white));

    // Selecting a row in the view moves the current record.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {},
                      f.grid->visualRect(f.grid->model()->index(2, 2)).center());
    // The current row was set to 0 above, so the 2 can only come from the click. Here the change
    // goes from the view to the table, the other way from SetCurrentRow.
    EXPECT_EQ(t.current, 2);
}

TEST(Grid, AutoWidthColumnsFillTheGridInProportion) {
    Table t = Romaneios();
    GridForm f;
    f.grid->ColumnAutoWidth = true;
    f.grid->SetSource(&t);
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, testsupport::kWindowTimeoutMs));
    int sum = 0;
    for (int c = 0; c < f.grid->ColumnCount(); ++c)
        if (!f.grid->isColumnHidden(c)) sum += f.grid->columnWidth(c);
    // Exact to the pixel: what is lost in rounding the shares must be handed to some column, or a
    // gap or a scroll bar would remain.
    EXPECT_EQ(sum, f.grid->viewport()->width());
    // Razão Social (187) stays about twice as wide as Romaneio (85).
    EXPECT_NEAR(f.grid->columnWidth(2) * 85.0 / f.grid->columnWidth(1), 187.0, 6.0);
}

// The titles and values of a grid its columns cut.
std::vector<std::string> Cortados(ui::GridBase& g) {
    // Makes sure the style has been applied, since it can change the fonts measured next.
    g.ensurePolished();
    // Titles are measured in bold, the wider face, and the cells in the grid's plain font.
    QFont bold = g.horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics title(bold), cell(g.font());
    // The space Qt's item views keep on both sides of a text: the style's focus margin plus one
    // pixel, taken twice.
    const int margin = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
    std::vector<std::string> cut;
    for (int c = 0; c < g.ColumnCount(); ++c) {
        if (g.isColumnHidden(c)) continue;
        if (g.columnWidth(c) < title.horizontalAdvance(QString::fromStdString(g.Column(c).Caption)) + margin)
            cut.push_back(g.Column(c).Caption);
        // A check box has no text to cut, so only the title of such a column counts.
        if (g.Column(c).CheckBox) continue;
        for (int r = 0; r < g.model()->rowCount(); ++r)
            if (g.columnWidth(c) < cell.horizontalAdvance(QString::fromStdString(g.CellText(r, c))) + margin)
                cut.push_back(g.CellText(r, c));
    }
    // In column order, each title before its values, so the tests can compare whole lists. An
    // empty list means nothing is cut.
    return cut;
}

TEST(Grid, ColumnsWidenToTheirTitlesAndValuesAsFarAsTheRoomGoes) {
    Table t = Romaneios();
    t.rows[1][1] = rtl::Variant("Rodoviário Beta Transportes de Cargas Refrigeradas do Centro-Oeste Ltda");
    ui::Form f;
    auto* l = new QVBoxLayout(&f);
    auto* g = new ui::DBGrid(&f, "DBGrid2");
    l->addWidget(g);
    // The first two widths are too small for their contents and the third is more than its
    // contents need, so the grid has both wants to meet and room to take back.
    g->AddColumn({.Name = "colRomaneio", .Caption = "Romaneio", .FieldName = "SEQUENCIAL_ROMANEIO", .Width = 20});
    g->AddColumn({.Name = "colRazao", .Caption = "Razão Social", .FieldName = "RAZAO_SOCIAL", .Width = 60});
    g->AddColumn({.Name = "colValor", .Caption = "Valor", .FieldName = "VALOR_FRETE", .Width = 90});
    g->WidenToContents = true;
    g->SetSource(&t);
    f.resize(1000, 200);
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, testsupport::kWindowTimeoutMs));
    // Lets the resize and layout events reach the grid before its widths are read; it is repeated
    // after each resize below.
    QApplication::processEvents();
    auto sum = [&] { return g->columnWidth(0) + g->columnWidth(1) + g->columnWidth(2); };

    // Room for all: every title and value whole, no column under its given width.
    EXPECT_EQ(Cortados(*g), std::vector<std::string>{});
    EXPECT_GE(g->columnWidth(2), 90);
    // Not equality: once every need is met, room may be left over.
    EXPECT_LE(sum(), g->viewport()->width());
    // The widths at which these two columns show everything, kept as the measure for the narrower
    // windows below.
    const int romaneio = g->columnWidth(0), razao = g->columnWidth(1);

    // Room for the given widths and part of the needs: the small need of
    // "Romaneio" is met first; "Valor", given more than its title and values
    // take, gives the rest to the long name before the name is cut; nothing
    // scrolls.
    f.resize(romaneio + 60 + 90 + 120, 200);
    QApplication::processEvents();
    EXPECT_EQ(g->columnWidth(0), romaneio);
    EXPECT_LT(g->columnWidth(2), 90);
    EXPECT_GT(g->columnWidth(1), 60);
    EXPECT_LT(g->columnWidth(1), razao);
    EXPECT_EQ(Cortados(*g), std::vector<std::string>{t.rows[1][1].AsString()});
    // Equal to the view, so the columns use all the room there is and nothing scrolls.
    EXPECT_EQ(sum(), g->viewport()->width());

    // Room for every title and value whole, not for every given width: the
    // columns with room to spare give it, and nothing is cut.
    const int valor = g->columnWidth(2), fora = f.width() - g->viewport()->width();
    f.resize(romaneio + razao + valor + 5 + fora, 200);
    QApplication::processEvents();
    EXPECT_EQ(Cortados(*g), std::vector<std::string>{});
    EXPECT_LT(g->columnWidth(2), 90);
    // The five pixels added to the window are shared out too, and the value column still ends
    // below the 90 it was given.
    EXPECT_EQ(sum(), g->viewport()->width());

    // Not even room for the given widths: the grid scrolls and shows all whole.
    f.resize(120, 200);
    QApplication::processEvents();
    EXPECT_EQ(Cortados(*g), std::vector<std::string>{});
    // The name has its full width again although the view is far narrower: once scrolling is
    // needed, squeezing would gain nothing.
    EXPECT_EQ(g->columnWidth(1), razao);
}

TEST(Grid, TheTitleOfAColumnWiderThanTheViewStandsInTheViewedPart) {
    Table t = Romaneios();
    ui::Form f;
    auto* l = new QVBoxLayout(&f);
    auto* g = new ui::DBGrid(&f, "DBGrid2");
    l->addWidget(g);
    g->AddColumn({.Name = "colRomaneio", .Caption = "Romaneio", .FieldName = "SEQUENCIAL_ROMANEIO", .Width = 80});
    // Three times the width of the window. Centred in the whole column, the title would stand
    // about 750 pixels into it, far out of view.
    g->AddColumn({.Name = "colObs", .Caption = "Observação", .FieldName = "RAZAO_SOCIAL", .Width = 1500});
    g->SetSource(&t);
    f.resize(500, 200);
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, testsupport::kWindowTimeoutMs));
    QApplication::processEvents();
    // The dark pixels of the wide column's title, in the part of it in view
    // (its edges left out).
    auto* header = g->horizontalHeader();
    const QImage shown = header->viewport()->grab().toImage();
    // Starts at the column's left edge but ends at the edge of the view, not of the column, so
    // only what can be seen is searched.
    const int from = header->sectionViewportPosition(1) + 4, to = header->viewport()->width() - 4;
    int dark = 0;
    for (int x = from; x < to; ++x)
        for (int y = 2; y < shown.height() - 2; ++y)
            if (shown.pixelColor(x * shown.devicePixelRatio(), y * shown.devicePixelRatio()).lightness() < 100) ++dark;
    // More than a few stray pixels, so a border line or a speck does not pass for a title.
    EXPECT_GT(dark, 10);
}

TEST(Grid, ExportSheetHasVisibleColumnsAndEveryRecord) {
    Table t = Romaneios();
    GridForm f;
    f.grid->SetSource(&t);
    // Read without showing the form: the sheet comes from the columns and the table, not from what
    // is on screen.
    const ui::Sheet s = f.grid->ExportSheet();
    ASSERT_EQ(s.columns.size(), 5u);  // the hidden closing date stays out
    // The hidden column comes after this one, so the numbers up to 3 match the grid's; Enviar
    // moves from 5 to 4.
    EXPECT_EQ(s.columns[3].caption, "Valor Frete");
    // Taken from the field, as the column sets only a footer format.
    EXPECT_EQ(s.columns[3].format, "##,###,##0.00");
    ASSERT_EQ(s.rows.size(), 3u);
    // A check box is exported as a word in place of the stored "S" or "N".
    EXPECT_EQ(s.rows[0][0].text, "Sim");
    EXPECT_EQ(s.rows[1][0].text, "Não");
    // Numbers stay numbers in the sheet instead of becoming formatted text.
    EXPECT_EQ(s.rows[0][1].kind, ui::SheetCell::Number);
    EXPECT_EQ(s.rows[0][1].number, 1001);
    // The missing freight value gives an empty cell, which differs from a zero.
    EXPECT_EQ(s.rows[2][3].kind, ui::SheetCell::Empty);
    EXPECT_EQ(s.rows[1][2].text, "Rodoviário Beta");
}

}  // namespace
