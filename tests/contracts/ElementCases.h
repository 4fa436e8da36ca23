#pragma once
// Lookups of a unit's types and checks of element and parameter rows, shared
// by the tests that hold the contract units against their description.
#include <span>
#include <string>
#include <string_view>

#include "contracts/UnitInfo.h"
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/TypeInfo.h"

namespace contracts_test {

// The type of the unit with that one name; null when it has none.
const contracts::UnitTypeEntry* FindType(const contracts::UnitInfo& unit, std::string_view oneName);

struct ElementCase {
    const char* type;  // one name of the class
    const char* element;
    const char* elementType;  // one name of the element's type
    soap::ValueKind kind;
    int flags;
};

// Checks each row against the class's description, naming the row on failure.
void ExpectElements(const contracts::UnitInfo& unit, std::span<const ElementCase> cases);

// A parameter has an entry when RegisterParamInfo gave it flags or an option text.
bool HasEntry(const soap::ParamEntry& p);

struct ParamCase {
    const char* operation;
    const char* param;
    std::string options;
    int flags;  // -1: no entry
};

// Checks each row against the interface's registered entries, naming the row
// on failure; the parameter's name must be spelled as in the row.
void ExpectParams(const soap::InterfaceEntry& intf, std::span<const ParamCase> cases);

}  // namespace contracts_test
