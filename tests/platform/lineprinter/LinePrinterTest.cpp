#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/lineprinter/LinePrinter.h"

using namespace lineprinter;

namespace {

// A printer as the certificate form's first one is set up.
struct Printer1 : LinePrinter {
    std::vector<std::string> errors;
    Printer1() {
        TamanhoQteLinhas = 44;
        TamanhoQteColunas = 136;
        FonteTamanhoPadrao = Pitch::S17cpp;
        accents = Accents::Strip;
        OnErro = [this](const std::string& m) { errors.push_back(m); };
    }
};

struct PlacementCase {
    int line, column;
    bool placed;
};

}  // namespace

TEST(LinePrinter, PlacesTextsOnlyWithinTheAcceptedPositions) {
    const PlacementCase cases[] = {
        // clang-format off
        {1, 1, true},      {44, 136, true},  {1, 137, false}, {0, 5, false},  {5, 0, false},
        {-1, 5, false},    {45, 10, true},   // lines past the page length are not refused
        {999, 1, true},    {1000, 1, false},
        // clang-format on
    };
    for (const auto& c : cases) {
        Printer1 p;
        p.open();
        EXPECT_EQ(p.ImpF(c.line, c.column, "X", 64), c.placed) << c.line << "," << c.column;
        EXPECT_EQ(p.report().pages[0].prints.size(), c.placed ? 1u : 0u);
        if (c.placed) {
            EXPECT_TRUE(p.errors.empty());
        } else {
            ASSERT_EQ(p.errors.size(), 1u);
            EXPECT_EQ(p.errors[0], "Erro #09 - (POSIÇÃO INVÁLIDA) Linha " + std::to_string(c.line) + ", Coluna " +
                                       std::to_string(c.column));
        }
    }
}

TEST(LinePrinter, ChecksTheColumnAgainstThePageWidthOfTheMoment) {
    Printer1 p;
    p.open();
    p.TamanhoQteColunas = 94;  // a layout narrows the page after the report was opened
    EXPECT_FALSE(p.ImpF(1, 95, "X", 64));
    p.TamanhoQteColunas = 200;
    EXPECT_TRUE(p.ImpF(1, 150, "TEXTO LONGO QUE PASSA DA ULTIMA COLUNA", 64));
}

TEST(LinePrinter, RefusesEveryOperationWithoutAnOpenReport) {
    Printer1 p;
    EXPECT_FALSE(p.ImpF(1, 1, "X", 64));
    EXPECT_FALSE(p.Imp(1, 1, "X"));
    EXPECT_EQ(p.NovaPagina(), -1);
    EXPECT_EQ(p.errors, (std::vector<std::string>{"Erro #06 - (IMP/IMPF) Relatório não foi aberto...",
                                                  "Erro #06 - (IMP/IMPF) Relatório não foi aberto...",
                                                  "Erro #04 - (NOVA PÁGINA) Relatório não foi aberto..."}));

    p.open();
    p.close();
    EXPECT_FALSE(p.ImpF(1, 1, "X", 64));
    EXPECT_EQ(p.errors.size(), 4u);
}

TEST(LinePrinter, WithoutAnErrorEventOnlyTheClosedReportReachesTheErrorBox) {
    std::vector<std::string> boxed;
    setErrorBox([&](const std::string& m) { boxed.push_back(m); });
    LinePrinter p;
    p.TamanhoQteColunas = 80;
    EXPECT_EQ(p.NovaPagina(), -1);
    p.open();
    EXPECT_FALSE(p.ImpF(1, 81, "X", 64));  // a refused position goes to the error event only
    setErrorBox(nullptr);
    EXPECT_EQ(boxed, std::vector<std::string>{"Erro #04 - (NOVA PÁGINA) Relatório não foi aberto..."});
    EXPECT_EQ(p.report().errors, std::vector<std::string>{"Erro #09 - (POSIÇÃO INVÁLIDA) Linha 1, Coluna 81"});
}

TEST(LinePrinter, RecordsEveryPageAndFiresTheNewPageEvent) {
    Printer1 p;
    std::vector<int> started;
    p.OnNewPage = [&](int page) { started.push_back(page); };
    p.defaultStyle = Bold;
    p.open();
    EXPECT_EQ(p.pageCount(), 1);
    EXPECT_TRUE(p.ImpF(15, 4, "PRIMEIRA", 64));
    EXPECT_TRUE(p.ImpF(3, 4, "", 64));  // accepted, prints nothing
    EXPECT_EQ(p.NovaPagina(), 2);
    EXPECT_EQ(p.NovaPagina(), 3);
    EXPECT_TRUE(p.Imp(2, 10, "TERCEIRA"));
    p.close();
    EXPECT_EQ(started, (std::vector<int>{2, 3}));

    const Report r = p.report();
    ASSERT_EQ(r.pages.size(), 3u);
    ASSERT_EQ(r.pages[0].prints.size(), 1u);
    EXPECT_EQ(r.pages[0].prints[0].text, "PRIMEIRA");
    EXPECT_TRUE(r.pages[1].prints.empty());
    ASSERT_EQ(r.pages[2].prints.size(), 1u);
    EXPECT_EQ(r.pages[2].prints[0].style, Bold);  // the empty style of Imp takes the default

    p.open();  // a new report starts over
    EXPECT_EQ(p.pageCount(), 1);
    EXPECT_TRUE(p.report().pages[0].prints.empty());
}

TEST(LinePrinter, SettingsApplyToTheWholeReportAsTheyStandAtClose) {
    Printer1 p;
    p.open();
    p.ImpF(1, 1, "A", 64);
    p.TamanhoQteLinhas = 68;
    p.margemEsquerda = 3;
    p.margemSuperior = 1;
    p.close();
    p.TamanhoQteLinhas = 10;  // after the close the record no longer follows
    const PageSettings s = p.report().settings;
    EXPECT_EQ(s.lines, 68);
    EXPECT_EQ(s.columns, 136);
    EXPECT_EQ(s.leftMargin, 3);
    EXPECT_EQ(s.topMargin, 1);
    EXPECT_EQ(s.defaultPitch, Pitch::S17cpp);
}

struct AccentCase {
    Accents mode;
    const char* in;
    const char* out;
};

TEST(LinePrinter, HandlesAccentedLettersByItsSetting) {
    const AccentCase cases[] = {
        {Accents::Strip, "Março São João AÇÚCAR", "Marco Sao Joao ACUCAR"},
        {Accents::Strip, "Nº 5ª", "No 5a"},
        {Accents::Strip, "preço €", "preco ?"},
        {Accents::Transliterate, "Março São João", "Março São João"},
        {Accents::Transliterate, "Œuvre € ő", "?uvre ? o"},
        {Accents::Keep, "Março €", "Março €"},
    };
    for (const auto& c : cases) {
        LinePrinter p;
        p.accents = c.mode;
        p.open();
        p.ImpF(1, 1, c.in, 64);
        EXPECT_EQ(p.report().pages[0].prints.at(0).text, c.out) << c.in;
    }
}
