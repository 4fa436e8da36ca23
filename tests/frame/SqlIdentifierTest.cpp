/*
 * Checks the rule for names used in SQL text, where IsPlainIdentifier only answers yes or no and
 * RequirePlainIdentifier applies it by raising an error.
 */
#include <gtest/gtest.h>

#include "frame/SqlIdentifier.h"
#include "platform/rtl/Exceptions.h"

using frame::IsPlainIdentifier;

// Each dotted part must be non-empty and must not start with a digit. Accented letters, blanks and
// quotes are refused.
TEST(SqlIdentifier, AcceptsOnlyPlainDottedNames) {
    struct Case {
        const char* name;
        bool plain;
    };
    const Case cases[] = {
        // clang-format off
        {"RAZAO_SOCIAL", true}, {"vorla.auto_texto", true}, {"VORLA_VEN.SQ_VIAGEM_TRANSPORTADORA", true},
        {"VORLA$ADMIN", true}, {"_X1#", true}, {"A.B.C", true},
        {"", false}, {"1ABC", false}, {"A.", false}, {".A", false}, {"A..B", false},
        {"A B", false}, {"A;DROP", false}, {"NOME FROM X --", false}, {"A'B", false}, {"\"A\"", false},
        {"A.*", false}, {"AÇÃO", false}, {"A(B)", false},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(IsPlainIdentifier(c.name), c.plain) << c.name;
}

TEST(SqlIdentifier, RequireRaisesWithTheName) {
    try {
        frame::RequirePlainIdentifier("X; DELETE Y", "tabela");
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        // The message must give both the refused name and the caller's word for its kind.
        EXPECT_NE(e.Message().find("X; DELETE Y"), std::string::npos);
        EXPECT_NE(e.Message().find("tabela"), std::string::npos);
    }
    // An accepted name comes back unchanged, so the call can stand inside an expression.
    EXPECT_EQ(frame::RequirePlainIdentifier("VORLA.CONFIG_VORLA", "tabela"), "VORLA.CONFIG_VORLA");
}
