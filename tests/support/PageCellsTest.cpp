// The check of a printed page's cells: prints that strike the same cell, and
// prints that run past the page's width, are named; blanks strike nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PageCells.h"
#include "support/ParamNames.h"

namespace {

using lineprinter::Print;

// One row of the table: the outer list holds pages and the inner one the prints of a page, each
// with its line, its column and its text.
struct CellCase {
    const char* name;
    std::vector<std::vector<Print>> pages;
    // Compared whole, so it must have the final newline of each finding. "0 GRAUS" has seven
    // characters and from column 119 fills up to 125: a print at 126 is free, one at 125 is named.
    std::string found;  // what the check names; empty: nothing
};

// gtest finds this by the type of its argument, so it stays in the namespace of CellCase.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const CellCase kCells[] = {
    {"side by side", {{{24, 119, "0 GRAUS", 64}, {24, 126, "CONTINUA...", 64}}}, ""},
    {"one cell shared", {{{24, 119, "0 GRAUS", 64}, {24, 125, "CONTINUA...", 64}}},
     "page 1 line 24 column 125: \"CONTINUA...\" (24,125) over \"0 GRAUS\" (24,119)\n"},
    {"a pair is named once", {{{22, 25, "OBSERVACAO DO CLIENTE", 16}, {22, 30, "45880", 64}}},
     "page 1 line 22 column 30: \"45880\" (22,30) over \"OBSERVACAO DO CLIENTE\" (22,25)\n"},
    {"blanks over a mark", {{{15, 6, "OBS : ", 16}, {15, 6, "      CARGA LACRADA", 16}}}, ""},
    {"right-aligned next to a text", {{{23, 60, "SERIE 1", 64}, {23, 65, "     1.234,500", 64}}}, ""},
    {"other lines and pages", {{{10, 5, "CONTINUA...", 64}, {11, 5, "CONTINUA...", 64}}, {{10, 5, "XXXX", 64}}}, ""},
    {"accented letters take one column", {{{36, 100, "Março", 16}, {36, 105, "26", 16}}}, ""},
    {"up to the last column", {{{28, 130, "DIVERSOS", 64}}}, ""},
    {"past the last column", {{{28, 131, "DIVERSOS", 64}}},
     "page 1 line 28: \"DIVERSOS\" (28,131) reaches column 138, past the page's 137\n"},
    {"trailing blanks past the last column", {{{21, 128, "FINALIZADO   ", 64}}}, ""},
    {"a long text is named by its start", {{{27, 130, "DISTRIBUIDORA DE CARNES NOBRES DO CENTRO OESTE SA", 64}}},
     "page 1 line 27: \"DISTRIBUIDORA DE CARNES NOBRES DO CENTRO...\" (27,130) reaches column 178, past the page's 137\n"},
};
// clang-format on

class PageCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(PageCells, NamePrintsThatStrikeTheSameCellOrRunPastThePage) {
    lineprinter::Report report;
    // The rows at the right edge depend on this width: the eight letters of "DIVERSOS" end at 137
    // from column 130 and at 138 from column 131.
    report.settings.columns = 137;  // the Kelto guide's page
    // Pages are added in the order of the row, which gives the page numbers in the findings.
    for (const auto& prints : GetParam().pages) report.pages.push_back({prints});
    EXPECT_EQ(testsupport::SharedCells(report), GetParam().found);
}

// The test names come from `name` through PrintTo, so two rows must still differ once spaces and
// punctuation have become "_"; gtest refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(Pages, PageCells, ::testing::ValuesIn(kCells), testsupport::PrintedName());

}  // namespace
