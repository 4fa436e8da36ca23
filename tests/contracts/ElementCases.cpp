/*
 * Looks up types, properties and parameters by name and compares them with rows of expected
 * values. ExpectElements goes through FindType; ExpectParams uses the interface's own lookups, and
 * HasEntry for rows that expect no entry. A failed lookup ends the call, so the rows after it go
 * unchecked, while a mismatched value lets the loop go on.
 */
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
        // The row's flags are held against the property's Index.
        EXPECT_EQ(found->Index, c.flags) << c.type << "." << c.element;
    }
}

bool HasEntry(const soap::ParamEntry& p) { return p.Flags != 0 || !p.Options.empty(); }

void ExpectParams(const soap::InterfaceEntry& intf, std::span<const ParamCase> cases) {
    for (const auto& c : cases) {
        const soap::MethodEntry* m = intf.FindMethod(c.operation);
        ASSERT_NE(m, nullptr) << intf.Name << "." << c.operation;
        const soap::ParamEntry* p = m->FindParam(c.param);
        ASSERT_NE(p, nullptr) << c.operation << "." << c.param;
        EXPECT_EQ(p->Name, c.param) << "spelled as the service spells it";
        // A negative flags value means no entry, and the row's options are then not compared.
        if (c.flags < 0) {
            EXPECT_FALSE(HasEntry(*p)) << c.operation << "." << c.param;
        } else {
            EXPECT_EQ(p->Options, c.options) << c.operation << "." << c.param;
            EXPECT_EQ(p->Flags, c.flags) << c.operation << "." << c.param;
        }
    }
}

}  // namespace contracts_test
