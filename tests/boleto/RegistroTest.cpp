// The record tables themselves: a table that does not tile its record is
// refused, whatever the layout.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "boleto/Cobranca.h"
#include "boleto/cnab/Registro.h"

using namespace boleto;
using namespace boleto::cnab;

namespace {

std::string NossoNumero(const Origem& o) { return o.Titulo.NossoNumero; }

TEST(RegistroCnab, TableMustCoverTheRecordFieldAfterField) {
    TboCobranca c;
    TboTitulo t;
    t.NossoNumero = "42";
    const Origem o{c, t, 0, 0};
    const std::vector<Campo> bom = {
        {1, 2, Formato::Fixo, "AB"}, {3, 5, Formato::Num, NossoNumero, "nosso número"}, {8, 3, Formato::Brancos}};
    EXPECT_EQ(MontarRegistro(bom, 10, o), "AB00042   ");

    const std::vector<std::vector<Campo>> ruins = {
        // clang-format off
        {{1, 2, Formato::Fixo, "AB"}, {4, 7, Formato::Brancos}},                  // a gap
        {{1, 2, Formato::Fixo, "AB"}, {2, 9, Formato::Brancos}},                  // an overlap
        {{1, 2, Formato::Fixo, "AB"}, {3, 5, Formato::Brancos}},                  // ends short
        {{1, 3, Formato::Fixo, "AB"}, {4, 7, Formato::Brancos}},                  // a constant of another width
        {{1, 2, Formato::Valor, NossoNumero}, {3, 8, Formato::Brancos}},          // an amount from a text
        {{1, 0, Formato::Brancos}, {1, 10, Formato::Brancos}},                    // a field without width
        {{1, 2, Formato::Fixo, "AB"}, {3, 5, Formato::Num, NossoNumero}, {8, 3, Formato::Brancos}},  // no name
        // clang-format on
    };
    for (const auto& tabela : ruins) EXPECT_THROW(MontarRegistro(tabela, 10, o), std::logic_error);
}

TEST(RegistroCnab, PositionsCountCharacters) {
    EXPECT_EQ(Posicoes("AÇÃOBC", 3, 3), "ÃOB");
    EXPECT_EQ(Posicoes("ABC", 3, 5), "C") << "clipped to the line";
    EXPECT_EQ(Posicoes("ABC", 5, 2), "");
    EXPECT_EQ(Tamanho("AÇÃO"), 4);
}

}  // namespace
