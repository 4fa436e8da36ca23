#include "tests/contracts/ElementCases.h"

#include <gtest/gtest.h>

namespace contracts_test {

const contracts::UnitTypeEntry* FindType(const contracts::UnitInfo& unit, std::string_view oneName) {
    for (const auto& t : unit.Types)
        if (t.OneName == oneName) return &t;
    return nullptr;
}

void ExpectElements(const contracts::UnitInfo& unit, std::span<const ElementCase> cases) {
    for (const auto& c : cases) {
        const contracts::UnitTypeEntry* e = FindType(unit, c.type);
        ASSERT_NE(e, nullptr) << c.type;
        const soap::PropInfo* found = nullptr;
        for (const auto& p : e->Info().Props)
            if (p.Name == c.element) found = &p;
        ASSERT_NE(found, nullptr) << c.type << "." << c.element;
        EXPECT_EQ(found->TypeName, c.elementType) << c.type << "." << c.element;
        EXPECT_EQ(found->Kind, c.kind) << c.type << "." << c.element;
        EXPECT_EQ(found->Index, c.flags) << c.type << "." << c.element;
    }
}

}  // namespace contracts_test
