#include <gtest/gtest.h>

#include "platform/lineprinter/LinePrinter.h"
#include "platform/lineprinter/TextDump.h"

using namespace lineprinter;

TEST(TextDump, ListsPrintsInLineAndColumnOrderAndComposesEachPage) {
    LinePrinter p;
    p.TamanhoQteLinhas = 44;
    p.TamanhoQteColunas = 136;
    p.FonteTamanhoPadrao = Pitch::S17cpp;
    p.accents = Accents::Strip;
    p.open();
    p.ImpF(3, 10, "DIREITA", 64);
    p.ImpF(3, 2, "ESQUERDA", 64);
    p.ImpF(1, 5, "Março", 16);
    p.ImpF(3, 6, "XY", 64);      // overwrites part of ESQUERDA in the composed page
    p.ImpF(2, 137, "FORA", 64);  // refused
    p.NovaPagina();
    p.ImpF(2, 1, "SEGUNDA", 64);
    p.close();

    EXPECT_EQ(textDump(p.report()),
              "report: 2 page(s), 44 lines x 136 columns, 17 cpi, margins left 0 top 0\n"
              "\n"
              "== page 1: prints (line column style text)\n"
              "001 005  16 Marco\n"
              "003 002  64 ESQUERDA\n"
              "003 006  64 XY\n"
              "003 010  64 DIREITA\n"
              "== page 1: as text\n"
              "001|    Marco\n"
              "002|\n"
              "003| ESQUXYDADIREITA\n"
              "\n"
              "== page 2: prints (line column style text)\n"
              "002 001  64 SEGUNDA\n"
              "== page 2: as text\n"
              "001|\n"
              "002|SEGUNDA\n"
              "\n"
              "== refused\n"
              "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 2, Coluna 137\n");
}

TEST(TextDump, ComposesByCharacterNotByByte) {
    Page page;
    page.prints = {{1, 1, "ÇÃO-", 64}, {1, 3, "X", 64}};
    EXPECT_EQ(composePage(page), std::vector<std::string>{"ÇÃX-"});
}

TEST(TextDump, ABlankLeavesTheCharacterUnderIt) {
    Page page;
    page.prints = {{1, 1, "OBS : ", 16}, {1, 1, "      CARGA", 16}, {2, 1, "S.I.F.", 64}, {2, 6, " 1234", 64}};
    EXPECT_EQ(composePage(page), (std::vector<std::string>{"OBS : CARGA", "S.I.F.1234"}));
}
