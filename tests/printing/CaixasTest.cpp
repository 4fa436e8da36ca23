// The boxes of an official form: a field's text is cut at the next field of
// its block only when it would strike the same cells, or past the page; a
// mark of the layout's own takes free cells near its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/lineprinter/TextDump.h"
#include "printing/Caixas.h"
#include "support/ParamNames.h"

using printing::ImprimeMarca;
using printing::ImprimeNasCaixas;
using printing::TextoNaCaixa;

namespace {

constexpr lineprinter::Style kTexto = 64;

// The page as the printer composes it, from its first line.
std::vector<std::string> Pagina(const lineprinter::LinePrinter& rd) {
    return lineprinter::composePage(rd.report().pages.back());
}

struct BlocoCase {
    const char* name;
    std::vector<TextoNaCaixa> textos;
    std::vector<std::string> linhas;  // lines 1.. of the page as printed
};

void PrintTo(const BlocoCase& c, std::ostream* os) { *os << c.name; }

// A page of 40 columns.
// clang-format off
const BlocoCase kBlocos[] = {
    {"texts that fit print whole",
     {{1, 1, "NOTAS 45871", kTexto}, {1, 20, "SERIE 1", kTexto}},
     {"NOTAS 45871        SERIE 1"}},
    {"a text over the next one's leading blanks prints whole",
     {{1, 1, "S.I.F.", kTexto}, {1, 6, " 1234", kTexto}},
     {"S.I.F.1234"}},
    {"a text that strikes the next one is cut at its column",
     {{1, 1, "FRIGORIFICO FELMIRA LTDA", kTexto}, {1, 15, "5 GRAUS", kTexto}},
     {"FRIGORIFICO FE5 GRAUS"}},
    {"the last text of a line is cut at the page's width",
     {{1, 30, "DISTRIBUIDORA DE CARNES", kTexto}},
     {"                             DISTRIBUIDO"}},
    {"texts of other lines do not cut each other",
     {{1, 1, "CONSIGNATARIO LONGO", kTexto}, {2, 5, "DESTINO", kTexto}},
     {"CONSIGNATARIO LONGO", "    DESTINO"}},
};
// clang-format on

class Boxes : public ::testing::TestWithParam<BlocoCase> {};

TEST_P(Boxes, KeepEachFieldToItsBox) {
    lineprinter::LinePrinter rd;
    rd.TamanhoQteColunas = 40;
    rd.open();
    ImprimeNasCaixas(rd, GetParam().textos);
    EXPECT_EQ(Pagina(rd), GetParam().linhas);
}

INSTANTIATE_TEST_SUITE_P(Blocks, Boxes, ::testing::ValuesIn(kBlocos), testsupport::PrintedName());

struct MarcaCase {
    const char* name;
    std::vector<lineprinter::Print> pagina;  // what the page holds before the mark
    std::pair<int, int> marca;               // where "CONTINUA..." lands; (0, 0): nowhere
};

void PrintTo(const MarcaCase& c, std::ostream* os) { *os << c.name; }

// "CONTINUA..." asked at (1, 25) on a page of 40 columns.
// clang-format off
const MarcaCase kMarcas[] = {
    {"free cells keep their place", {{1, 1, "CAIXA", kTexto}}, {1, 25}},
    {"touching is not sharing", {{1, 20, "CAIXA", kTexto}}, {1, 25}},
    {"past what lies at its place", {{1, 20, "0 GRAUS", kTexto}}, {1, 28}},
    {"the next line when its own has no room", {{1, 20, "FINALIZADO   ", kTexto}, {1, 36, "X", kTexto}}, {2, 25}},
    {"on the next line as near its column as there is room",
     {{1, 20, "0 GRAUS", kTexto}, {1, 38, "X", kTexto}, {2, 24, "PLACA", kTexto}}, {2, 30}},
    {"before its place when nothing after it has room",
     {{1, 20, "0 GRAUS", kTexto}, {1, 38, "X", kTexto}, {2, 1, std::string(40, '*'), kTexto}}, {1, 8}},
    {"nowhere when no line has room",
     {{1, 1, std::string(40, '*'), kTexto}, {2, 1, std::string(40, '*'), kTexto}}, {0, 0}},
};
// clang-format on

class Marks : public ::testing::TestWithParam<MarcaCase> {};

TEST_P(Marks, TakeFreeCellsNearTheirPlace) {
    lineprinter::LinePrinter rd;
    rd.TamanhoQteColunas = 40;
    rd.open();
    for (const auto& p : GetParam().pagina) rd.ImpF(p.line, p.column, p.text, p.style);
    ImprimeMarca(rd, 1, 25, "CONTINUA...", kTexto);
    std::pair<int, int> at{0, 0};
    for (const auto& p : rd.currentPage().prints)
        if (p.text == "CONTINUA...") at = {p.line, p.column};
    EXPECT_EQ(at, GetParam().marca);
}

INSTANTIATE_TEST_SUITE_P(Pages, Marks, ::testing::ValuesIn(kMarcas), testsupport::PrintedName());

}  // namespace
