/*
 * Pins what the helpers that pad, trim, repeat, justify and convert text give for ordinary and
 * awkward input. Widths count characters, so accented letters appear among the cases, and an empty
 * text or a width of zero or less has its own expected result. Each test builds its own input and
 * shares no state with the others.
 */
#include <gtest/gtest.h>

#include "platform/rtl/DateTime.h"
#include "printing/PrintText.h"

using namespace printing;

TEST(PrintText, AlinhaDireitaCountsTheTextAsPassed) {
    struct Case {
        const char* text;
        int width;
        const char* result;
    };
    // The padding is the width minus the length before trimming: " 12 " has 4 characters, so 6 - 4
    // = 2 blanks go in front of "12" and the result is 4 long, not 6. "São Paulo," has 10
    // characters in 11 bytes and gets 12 - 10 = 2.
    const Case cases[] = {
        {"1,50", 9, "     1,50"},
        {"123456789012", 9, "123456789012"},  // never cut
        {" 12 ", 6, "  12"},                  // outer blanks count, then go
        {"São Paulo,", 12, "  São Paulo,"},   // characters, not bytes
        {"", 3, "   "},
    };
    for (const auto& c : cases) EXPECT_EQ(AlinhaDireita(c.text, c.width), c.result) << c.text;
}

TEST(PrintText, BlanksAreTrimmedOnlyAtTheAskedEnds) {
    EXPECT_EQ(TiraEspacosEsquerda("  a  b"), "a  b");
    EXPECT_EQ(TiraEspacosDireita("a  b  "), "a  b");
    EXPECT_EQ(TiraEspacos("  a  b  "), "a  b");
    EXPECT_EQ(TiraEspacos("    "), "");
    EXPECT_EQ(TiraEspacos("\ta\n"), "\ta\n");  // only code 32 is a blank
}

TEST(PrintText, ReplicaRepeatsOrGivesNothing) {
    EXPECT_EQ(ReplicaCaracter('*', 132), std::string(132, '*'));
    EXPECT_EQ(ReplicaCaracter('*', -3), "");
    EXPECT_EQ(ReplicaCaracter(u'ç', 2), "çç");
    EXPECT_EQ(ReplicaTexto("ab", 3), "ababab");
    EXPECT_EQ(ReplicaTexto("ab", 0), "");
    EXPECT_EQ(ReplicaTexto("", 5), "");
}

TEST(PrintText, JustificaTextoSpreadsBlanksFromTheLeft) {
    struct Case {
        const char* text;
        int width;
        const char* result;
    };
    // "AB CD EF" is 8 long, so width 10 leaves two blanks, one for each gap. "A B C" at width 9
    // leaves four: one goes into the first gap and the other three into the last.
    const Case cases[] = {
        {"ABCDE", 8, "ABCDE"},
        {"AB CD EF", 10, "AB  CD  EF"},
        {"AB CD EF", 5, "AB CD"},
        {"A B C", 9, "A  B    C"},  // gaps behind the scan leave the rest in front of the last word
        {"A B", 3, "A B"},
        {"É A", 5, "É   A"},
        {"AB CD", 0, ""},
        {"AB CD", -2, ""},  // no characters to keep, not the whole text
    };
    for (const auto& c : cases) EXPECT_EQ(JustificaTexto(c.text, c.width), c.result) << c.text << "/" << c.width;
}

TEST(PrintText, NomeMesOfADecodedDate) {
    DataHoraDecodificada d;
    DecodificaDataHora(d, rtl::EncodeDateTime(2026, 3, 15, 13, 45, 30, 250));
    EXPECT_EQ(d.Ano, 2026);
    EXPECT_EQ(d.Mes, 3);
    EXPECT_EQ(d.Dia, 15);
    EXPECT_EQ(d.Hora, 13);
    EXPECT_EQ(d.Minuto, 45);
    EXPECT_EQ(d.Segundo, 30);
    EXPECT_EQ(d.Milissegundo, 250);
    EXPECT_EQ(NomeMes(d.Mes), "Março");
    EXPECT_EQ(NomeMes(1), "Janeiro");
    EXPECT_EQ(NomeMes(12), "Dezembro");
}

TEST(PrintText, ValorTextoKeepsDigitsAndTheFirstDecimalSeparator) {
    struct Case {
        const char* text;
        double value;
    };
    // Points and later commas are dropped while their digits stay, so "1,2,3" reads as 1,23. A
    // minus counts only ahead of the digits.
    const Case cases[] = {
        {"1.234,5", 1234.5}, {"-3", -3},      {"12abc", 12}, {"abc", 0},  {"", 0},
        {"1,2,3", 1.23},     {"- 7,5", -7.5}, {"7-", 7},     {",5", 0.5}, {"-", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ValorTexto(c.text), c.value) << c.text;
}

TEST(PrintText, ValorControleOfAnUntouchedControlIsZero) {
    EXPECT_EQ(ValorControle(TControl("edVias")), 0);
    EXPECT_EQ(ValorControle(TControl("edVias", "")), 0);
    EXPECT_EQ(ValorControle(TControl("edVias", "3")), 3);
    EXPECT_EQ(ValorControle(TControl("12", "12")), 0);  // a text equal to the name counts as untouched
}

TEST(PrintText, TrocaQuebraLinhaWalksOnlyTheTrimmedLength) {
    struct Case {
        const char* text;
        const char* result;
    };
    // The trimmed length leaves out line breaks at the ends too, unlike TiraEspacos, but the walk
    // starts at the untrimmed text's first character. "  A\r\nB" trims to 4, which covers two
    // blanks, "A" and the carriage return; the line feed is the fifth character and stays.
    const Case cases[] = {
        // clang-format off
        {"\r\nAB", "  AB"},
        {"AB\r\n", "AB\r\n"},          // the trimmed length is 2: the break stays
        {"A\r\nB", "A  B"},
        {"  A\r\nB", "  A \nB"},       // n = 4 reaches only the carriage return
        {"", ""},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(TrocaQuebraLinha(c.text), c.result);
}
