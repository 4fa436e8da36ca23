#pragma once
// Lookups of a unit's types and a check of element rows, shared by the tests
// that hold the cargo unit against its description.
#include <span>
#include <string_view>

#include "contracts/UnitInfo.h"
#include "platform/soap/TypeInfo.h"

namespace contracts_test {

// The type of the unit with that one name; null when it has none.
const contracts::UnitTypeEntry* FindType(const contracts::UnitInfo& unit, std::string_view oneName);

struct ElementCase {
    const char* type;         // one name of the class
    const char* element;
    const char* elementType;  // one name of the element's type
    soap::ValueKind kind;
    int flags;
};

// Checks each row against the class's description, naming the row on failure.
void ExpectElements(const contracts::UnitInfo& unit, std::span<const ElementCase> cases);

}  // namespace contracts_test
