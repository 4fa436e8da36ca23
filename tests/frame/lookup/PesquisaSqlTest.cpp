/*
 * Checks the text functions that build the lookup dialogs' SQL, with no database or window
 * involved. One group works on a list of lines: LinhasPesquisa wraps the caller's statement and
 * adds two marker comments, and ComCondicao and ComOrdem later find those markers to replace the
 * condition or the order independently. OrdemPorTitulo adds the markers to an unwrapped statement,
 * while OrdenaTextoPorColuna rewrites the text itself and keeps the direction in a trailing
 * comment. Column names go in as quoted identifiers and typed text travels separately as a
 * parameter value, so the tests compare the two apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/lookup/PesquisaSql.h"
#include "platform/rtl/Exceptions.h"

namespace {

using namespace frame;

std::vector<std::string> Lines(const rtl::TStringList& l) { return l.Lines(); }

TEST(PesquisaSql, OpenWrapsTheStatementBetweenMarkers) {
    EXPECT_EQ(Lines(LinhasPesquisa("select a, b from t", "")),
              (std::vector<std::string>{"SELECT * FROM (", "select a, b from t", ")", "/* Clausula WHERE */",
                                        "/* Clausula ORDER BY */"}));
    // A statement with its own line break stays one list entry, so the positions of the markers
    // don't depend on how the caller laid it out. The blanks around the order column are trimmed
    // before quoting.
    EXPECT_EQ(Lines(LinhasPesquisa("select a from t\nwhere a > 1", "  Razão Social ")),
              (std::vector<std::string>{"SELECT * FROM (", "select a from t\nwhere a > 1", ")", "/* Clausula WHERE */",
                                        "/* Clausula ORDER BY */", "ORDER BY \"Razão Social\""}));
    // A name can never leave its quotes.
    EXPECT_EQ(LinhasPesquisa("x", "a\" desc; drop table t --").Lines().back(),
              "ORDER BY \"a\"\" desc; drop table t --\"");
    // A name of blanks counts as none: the five fixed lines remain, with no ORDER BY after the
    // last marker.
    EXPECT_EQ(LinhasPesquisa("x", "   ").Count(), 5);
}

// `text` is the condition without its column, and `value` is what gets bound to :PESQUISA.
struct PredicadoCase {
    const char* op;
    const char* typed;
    const char* text;
    const char* value;
};
const PredicadoCase kPredicados[] = {
    {"Iniciado", " abc ", "LIKE :PESQUISA", "abc%"},
    {"Finalizado", "abc", "LIKE :PESQUISA", "%abc"},
    {"Contendo", "abc", "LIKE :PESQUISA", "%abc%"},
    {"=", " 12 ", "= :PESQUISA", "12"},
    {"<", "12", "< :PESQUISA", "12"},
    {"<=", "12", "<= :PESQUISA", "12"},
    {">", "12", "> :PESQUISA", "12"},
    {">=", "12", ">= :PESQUISA", "12"},
    {"<>", "12", "<> :PESQUISA", "12"},
    // The typed text never reaches the statement: quotes and wildcards are values.
    {"Contendo", "D'Ávila", "LIKE :PESQUISA", "%D'Ávila%"},
    {"Iniciado", "a_b%", "LIKE :PESQUISA", "a_b%%"},
    {"=", "x' OR '1'='1", "= :PESQUISA", "x' OR '1'='1"},
};

TEST(PesquisaSql, PredicadoBindsTheTrimmedValue) {
    for (const auto& c : kPredicados) {
        const Comparacao p = Predicado(c.op, c.typed);
        EXPECT_EQ(p.texto, c.text) << c.op << " " << c.typed;
        EXPECT_EQ(p.valor, c.value) << c.op << " " << c.typed;
    }
    // The operator does become part of the statement, so it has to be one of the known entries; an
    // unknown or empty one throws.
    EXPECT_THROW(Predicado("LIKE '%' OR 1=1 --", "a"), rtl::Exception);
    EXPECT_THROW(Predicado("", "a"), rtl::Exception);
}

TEST(PesquisaSql, CaseModes) {
    // The column and the value have to go through the same mode. UPPER("Descrição") can equal "SÃO
    // TOMÉ" but not "São Tomé", so mixing modes would lose matches.
    EXPECT_EQ(ExpressaoColuna("Descrição", ModoCaixa::Maiusculas), "UPPER(\"Descrição\")");
    EXPECT_EQ(ExpressaoColuna("Descrição", ModoCaixa::Minusculas), "LOWER(\"Descrição\")");
    EXPECT_EQ(ExpressaoColuna("Descrição", ModoCaixa::Identico), "\"Descrição\"");
    EXPECT_EQ(ValorNoModo("São Tomé", ModoCaixa::Maiusculas), "SÃO TOMÉ");
    EXPECT_EQ(ValorNoModo("São Tomé", ModoCaixa::Minusculas), "são tomé");
    EXPECT_EQ(ValorNoModo("São Tomé", ModoCaixa::Identico), "São Tomé");
}

TEST(PesquisaSql, SearchReplacesTheConditionAndKeepsTheOrder) {
    const rtl::TStringList open = LinhasPesquisa("select a from t", "A");
    // The condition goes in right after its marker, at index 4, which pushes the order marker and
    // its line down: six lines become seven.
    const rtl::TStringList first = ComCondicao(open, "UPPER(\"A\") LIKE :PESQUISA");
    EXPECT_EQ(Lines(first), (std::vector<std::string>{"SELECT * FROM (", "select a from t", ")", "/* Clausula WHERE */",
                                                      "WHERE UPPER(\"A\") LIKE :PESQUISA", "/* Clausula ORDER BY */",
                                                      "ORDER BY \"A\""}));
    // Searching twice replaces the first condition.
    const rtl::TStringList second = ComCondicao(first, "\"B\" = :PESQUISA");
    // Still seven lines; eight would mean that the second search had piled its condition on the
    // first.
    EXPECT_EQ(second.Count(), 7);
    EXPECT_EQ(second[4], "WHERE \"B\" = :PESQUISA");
    // A title click keeps the condition and replaces the order; twice gives the same.
    const rtl::TStringList sorted = ComOrdem(ComOrdem(second, "B"), "B");
    EXPECT_EQ(Lines(sorted),
              (std::vector<std::string>{"SELECT * FROM (", "select a from t", ")", "/* Clausula WHERE */",
                                        "WHERE \"B\" = :PESQUISA", "/* Clausula ORDER BY */", "ORDER BY \"B\""}));
    // And the next search keeps that order.
    EXPECT_EQ(Lines(ComCondicao(sorted, "\"A\" < :PESQUISA")).back(), "ORDER BY \"B\"");
    // A marker inside the caller's statement does not count: the last one does.
    const rtl::TStringList tricky = ComCondicao(LinhasPesquisa("select 1 a /* Clausula WHERE */ from t", ""), "c");
    // The caller's own line is unchanged and the condition lands at index 4, after the marker that
    // the wrapping added.
    EXPECT_EQ(tricky[1], "select 1 a /* Clausula WHERE */ from t");
    EXPECT_EQ(tricky[4], "WHERE c");
}

TEST(PesquisaSql, TitleSortOfTheEditingForms) {
    rtl::TStringList plain;
    // Unlike the wrapped form, this list starts without markers, so the first title click has to
    // add both.
    plain.Add("select a, b from t");
    EXPECT_EQ(Lines(OrdemPorTitulo(plain, "A")),
              (std::vector<std::string>{"select a, b from t", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                        "ORDER BY \"A\""}));
    // The second sort replaces the first instead of adding a line, and the quote inside the name
    // is doubled: B"X becomes "B""X".
    const rtl::TStringList twice = OrdemPorTitulo(OrdemPorTitulo(plain, "A"), "B\"X");
    EXPECT_EQ(Lines(twice), (std::vector<std::string>{"select a, b from t", "/* Clausula WHERE */",
                                                      "/* Clausula ORDER BY */", "ORDER BY \"B\"\"X\""}));
    // A marker on the very first line is not taken as the order part.
    rtl::TStringList first;
    first.Add("/* Clausula ORDER BY */ select a from t");
    EXPECT_EQ(OrdemPorTitulo(first, "A").Count(), 4);
}

struct OrdenaCase {
    const char* text;
    const char* column;
    const char* result;
};
// The direction turns only when the same column is sorted again: A ASC gives A DESC, and A DESC
// gives A ASC. Moving from A to B starts at ASC. Keywords are found in either case, and the blanks
// left by each cut are part of the expected text.
const OrdenaCase kOrdena[] = {
    {"select a from t\r\n", "A", "select a from t order by \"A\" ASC /* ORDER ASC */"},
    {"select a from t order by \"A\" ASC /* ORDER ASC */", "A",
     "select a from t  order by \"A\" DESC /* ORDER DESC */"},
    {"select a from t  order by \"A\" DESC /* ORDER DESC */", "A",
     "select a from t   order by \"A\" ASC /* ORDER ASC */"},
    {"select a from t WHERE a like :WordSearch\r\n", "B",
     "select a from t  where a like :WordSearch order by \"B\" ASC /* ORDER ASC */"},
    {"select a from t where a like :WordSearch ORDER BY \"A\" ASC /* ORDER ASC */", "B",
     "select a from t  where a like :WordSearch order by \"B\" ASC /* ORDER ASC */"},
    // An order part that is the quoted name alone is dropped.
    {"select a from t order by \"A\"", "A", "select a from t "},
};

TEST(PesquisaSql, PlainDialogTitleSortTogglesTheDirection) {
    for (const auto& c : kOrdena) EXPECT_EQ(OrdenaTextoPorColuna(c.text, c.column), c.result) << c.text;
}

TEST(PesquisaSql, WordSearchPatterns) {
    EXPECT_EQ(PadraoPalavra(" joão ", ModoPesquisa::Conteudo), "%JOÃO%");
    EXPECT_EQ(PadraoPalavra("joão", ModoPesquisa::IniciadoPor), "JOÃO%");
    EXPECT_EQ(PadraoPalavra("joão", ModoPesquisa::FinalizadoPor), "%JOÃO");
    // An empty search gives a pattern that matches any text, which is how the dialog can list the
    // rows before anything is typed.
    EXPECT_EQ(PadraoPalavra("", ModoPesquisa::Conteudo), "%%");
}

}  // namespace
