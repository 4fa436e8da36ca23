// The spreadsheet writers, read back by xlrd (Debian's python3-xlrd), which
// reads both the legacy and the open format.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ui/Sheet.h"
#include "support/FileSizeLimit.h"
#include "support/SheetReader.h"

namespace {

using ReadBack = testsupport::SheetReadBack;
using testsupport::ReadSheetWithXlrd;

ui::Sheet SampleSheet() {
    ui::Sheet s;
    s.name = "Romaneios";
    s.columns = {{"Romaneio", "", 85},
                 {"Razão Social", "", 187},
                 {"Valor Frete", "#,0.00", 85},
                 {"Data", "dd/mm/yyyy", 86},
                 {"Observações", "", 200}};
    // Enough distinct texts to spread the string table over several records,
    // one of them longer than a record.
    for (int i = 0; i < 1500; ++i) {
        // Row 0 reads 1000, "Transportes São João 0", -3.5, day 46000 and an empty cell; row 1 has
        // 6.75 as its freight. Multiples of a quarter are exact in binary, so the values can be
        // compared for equality after the round trip.
        std::vector<ui::SheetCell> row{
            ui::SheetCell::Num(1000 + i), ui::SheetCell::Str("Transportes São João " + std::to_string(i)),
            ui::SheetCell::Num(i * 10.25 - 3.5), ui::SheetCell::Day(46000 + i), ui::SheetCell{}};
        // 7 is not a multiple of 3, so the next line leaves this long text in place.
        if (i == 7) row[4] = ui::SheetCell::Str(std::string(9000, 'x') + "ção");
        // Rows 0, 3, 6 and so on, 500 in all, share one text, so a repeated string is read back as
        // well as the distinct ones. The other rows, except row 7, keep the empty cell.
        if (i % 3 == 0) row[4] = ui::SheetCell::Str("repetido");
        s.rows.push_back(row);
    }
    return s;
}

// Turns the sheet into the [row, column, kind, value] entries the reader should return and
// compares the two lists in order. A failed ASSERT leaves only this function; the calling test
// goes on.
void ExpectSameCells(const ui::Sheet& s, const ReadBack& r) {
    // The captions take a row of their own: 1500 data rows read back as 1501.
    ASSERT_EQ(r.header["rows"], s.rows.size() + 1);
    ASSERT_EQ(r.header["cols"], s.columns.size());
    EXPECT_EQ(r.header["name"], s.name);
    // Every written cell, in reading order; empty cells are not listed.
    std::vector<nlohmann::json> expected;
    // Captions are row 0, which is why data row i is expected at i + 1 below.
    for (size_t c = 0; c < s.columns.size(); ++c) expected.push_back({0, c, "text", s.columns[c].caption});
    for (size_t i = 0; i < s.rows.size(); ++i)
        for (size_t c = 0; c < s.rows[i].size(); ++c) {
            const auto& cell = s.rows[i][c];
            switch (cell.kind) {
            case ui::SheetCell::Empty: break;
            case ui::SheetCell::Number: expected.push_back({i + 1, c, "number", cell.number}); break;
            // A date is compared by its day number, so row 0 expects {1, 3, "date", 46000}; the
            // separate kind tells it from a plain number.
            case ui::SheetCell::Date: expected.push_back({i + 1, c, "date", cell.number}); break;
            case ui::SheetCell::Text: expected.push_back({i + 1, c, "text", cell.text}); break;
            }
        }
    // Equal sizes must be settled first, since the loop indexes r.cells by the length of the
    // expected list.
    ASSERT_EQ(r.cells.size(), expected.size());
    // Stops at the first difference, because one missing cell would shift all those after it.
    for (size_t k = 0; k < expected.size(); ++k) ASSERT_EQ(r.cells[k], expected[k]) << "cell " << k;
}

TEST(Spreadsheet, BothFormatsReadBackCellByCell) {
    QTemporaryDir dir;
    const ui::Sheet s = SampleSheet();
    const std::string xls = dir.filePath("grid.xls").toStdString();
    const std::string xlsx = dir.filePath("grid.xlsx").toStdString();
    ui::WriteXls(xls, s);
    ui::WriteXlsx(xlsx, s);
    ExpectSameCells(s, ReadSheetWithXlrd(xls));
    ExpectSameCells(s, ReadSheetWithXlrd(xlsx));
}

TEST(Spreadsheet, LegacyFormatHoldsItsFullRowCount) {
    // Past 7 MB the compound file needs extra allocation-table sectors.
    QTemporaryDir dir;
    ui::Sheet s;
    for (int c = 0; c < 10; ++c) s.columns.push_back({"C" + std::to_string(c), "#,0.000", 64});
    // 65535 data rows and the caption row make 65536, the most a legacy sheet can hold.
    s.rows.assign(65535, std::vector<ui::SheetCell>(10));
    // Each cell gets a value of its own, r * 10 + c, so a misplaced one shows. The last is 65534 *
    // 10 + 9 = 655349, the number checked below.
    for (size_t r = 0; r < s.rows.size(); ++r)
        for (int c = 0; c < 10; ++c) s.rows[r][c] = ui::SheetCell::Num(r * 10.0 + c);
    const std::string xls = dir.filePath("big.xls").toStdString();
    ui::WriteXls(xls, s);
    EXPECT_GT(QFileInfo(QString::fromStdString(xls)).size(), 8 * 1024 * 1024);
    // With true the reader is expected to hand back a single cell, the last one, instead of all
    // 655350.
    const ReadBack r = ReadSheetWithXlrd(xls, true);
    EXPECT_EQ(r.header["rows"], 65536);
    EXPECT_EQ(r.header["cols"], 10);
    ASSERT_EQ(r.cells.size(), 1u);
    EXPECT_EQ(r.cells[0], nlohmann::json({65535, 9, "number", 655349.0}));

    // One row more would need 65537 with the captions, so the writer must refuse it rather than
    // drop rows.
    s.rows.emplace_back(10, ui::SheetCell::Num(1));
    EXPECT_THROW(ui::WriteXls(xls, s), std::exception);
}

// An export over an earlier one on a full disk: an error, and the earlier
// spreadsheet stays whole.
TEST(Spreadsheet, AFullDiskIsAnErrorAndLeavesTheEarlierFile) {
    QTemporaryDir dir;
    const ui::Sheet s = SampleSheet();
    ui::Sheet earlier;
    earlier.name = "Antes";
    earlier.columns = {{"Romaneio", "", 85}};
    earlier.rows = {{ui::SheetCell::Num(7)}};
    for (const char* name : {"grid.xls", "grid.xlsx"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.filePath(name).toStdString();
        // "grid.xlsx" ends in "lsx", so this suffix test is true for the legacy name only.
        const bool legacy = std::string(name).ends_with(".xls");
        legacy ? ui::WriteXls(path, earlier) : ui::WriteXlsx(path, earlier);
        {
            // The limit lives only in this block: the earlier file is written before it and read
            // back after it.
            testsupport::FileSizeLimit fullDisk(16 * 1024);
            EXPECT_THROW(legacy ? ui::WriteXls(path, s) : ui::WriteXlsx(path, s), std::exception);
        }
        const ReadBack r = ReadSheetWithXlrd(path);
        EXPECT_EQ(r.header["name"], "Antes");
        // The caption row and the single row of the earlier sheet, not the 1501 of the sample.
        EXPECT_EQ(r.header["rows"], 2);
    }
    // Just the two spreadsheets may remain; hidden files are counted too, so a leftover partial
    // file would fail here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// "nn" means minutes in the program's own formats and becomes "mm", the spreadsheet's code. A date
// without a format gets dd/mm/yyyy, and a number format passes unchanged.
TEST(Spreadsheet, DateFormatsUseSpreadsheetMinutes) {
    EXPECT_EQ(ui::SpreadsheetFormat("dd/mm/yyyy hh:nn", ui::SheetCell::Date), "dd/mm/yyyy hh:mm");
    EXPECT_EQ(ui::SpreadsheetFormat("", ui::SheetCell::Date), "dd/mm/yyyy");
    EXPECT_EQ(ui::SpreadsheetFormat("#,0.00;-#,0.00", ui::SheetCell::Number), "#,0.00;-#,0.00");
}

}  // namespace
