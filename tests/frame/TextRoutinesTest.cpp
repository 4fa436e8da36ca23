// The text routines of the shared utility unit.
#include <gtest/gtest.h>

#include "frame/Rotinas.h"

using namespace frame;

namespace {

struct ReplaceCase {
    const char* texto;
    const char* procurar;
    const char* substituir;
    const char* esperado;
};
const ReplaceCase kReplaces[] = {
    // clang-format off
    {"aaa", "a", "aa", "aaaaaa"},            // the replacement is never scanned again
    {"abc", "", "x", "abc"},                 // nothing to look for
    {"Abc abc", "abc", "x", "Abc x"},        // case-sensitive
    {"a--b--c", "--", "-", "a-b-c"},
    {"xyz", "q", "r", "xyz"},
    {"ação ação", "ção", "cao", "acao acao"},
    {"", "a", "b", ""},
    {"aaaa", "aa", "", ""},
    // clang-format on
};

struct JoinCase {
    const char* texto;
    const char* esperado;
};
const JoinCase kJoins[] = {
    // clang-format off
    {" a \r\n b ", "a b"},
    {"a\r\n\r\nb", "a  b"},   // an empty line adds one more blank
    {"a\rb\nc", "a b c"},     // CR, LF and CR LF all end a line
    {"a\n", "a"},
    {"\n\n", ""},
    {"", ""},
    {"  só uma  ", "só uma"},
    // clang-format on
};

struct EmailCase {
    const char* email;
    bool valido;
};
const EmailCase kEmails[] = {
    // clang-format off
    {"", true},
    {"   ", true},                       // blank counts as no address
    {"joao@exemplo.com", true},
    {"joao@exemplo.com.br", true},       // a country suffix after a second full stop
    {"jo.ao_x-y@a-b.co", true},
    {"joao@a.bc", false},                // domain of four characters
    {"joao@abcd.e", false},              // one character after the first full stop
    {"joao@exemplocom", false},          // no full stop
    {"@exemplo.com", false},             // empty local part
    {"joaoexemplo.com", false},          // no at sign
    {" joao@exemplo.com", false},        // a leading blank makes it invalid
    {"joao@exemplo.com ", false},
    {"joão@exemplo.com", false},         // accented letter
    {"jo ao@exemplo.com", false},
    {"joao@ex@emplo.com", false},        // a second at sign
    {"joao+x@exemplo.com", false},
    // clang-format on
};

}  // namespace

TEST(TextRoutines, SubstituiTextoReplacesLeftToRightWithoutRescan) {
    for (const auto& c : kReplaces)
        EXPECT_EQ(SubstituiTexto(c.texto, c.procurar, c.substituir), c.esperado) << c.texto << " / " << c.procurar;
}

TEST(TextRoutines, JuntaLinhasTrimsEachLineAndJoinsWithOneBlank) {
    for (const auto& c : kJoins) EXPECT_EQ(JuntaLinhas(c.texto), c.esperado) << c.texto;
}

TEST(TextRoutines, EmailValidoChecksTheAddressSyntax) {
    for (const auto& c : kEmails) EXPECT_EQ(EmailValido(c.email), c.valido) << '"' << c.email << '"';
}
