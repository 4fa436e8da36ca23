// Names of parameterised rows: what gtest accepts, read as the row's text.
#include <gtest/gtest.h>

#include <tuple>

#include "support/ParamNames.h"

namespace {

// `text` is what a row prints and `name` is the test name expected from it.
struct NameCase {
    const char* text;
    const char* name;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.text; }

const NameCase kNames[] = {
    {"tremosa_17_rows", "tremosa_17_rows"},
    {"inedible, company 2", "inedible_company_2"},
    {"Não há produtos", "Nao_ha_produtos"},
    {"çÇãõéêíóú", "cCaoeeiou"},
    {"  --out x.pdf  ", "out_x_pdf"},
    {"R513", "R513"},
    {"", ""},
};

class TestNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(TestNames, KeepLettersAndDigitsAndJoinTheRestWithOneUnderscore) {
    EXPECT_EQ(testsupport::TestName(GetParam().text), GetParam().name);
}

// Rows are named by index here, because the empty text would give an empty name, which gtest does
// not accept.
INSTANTIATE_TEST_SUITE_P(Texts, TestNames, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(PrintedNames, NameARowByItsPrintedTextAndACombinationByItsParts) {
    const testsupport::PrintedName name;
    EXPECT_EQ(name(::testing::TestParamInfo<NameCase>(NameCase{"Sem lançamento", ""}, 0)), "Sem_lancamento");
    // gtest prints the tuple as "(felmira, true)"; the brackets at the ends vanish and the comma
    // with its space becomes one "_". The index 3 plays no part in the name.
    EXPECT_EQ(name(::testing::TestParamInfo<std::tuple<NameCase, bool>>({NameCase{"felmira", ""}, true}, 3)),
              "felmira_true");
}

}  // namespace
