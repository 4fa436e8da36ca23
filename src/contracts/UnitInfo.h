#pragma once
// What a generated contract unit declares, in table order: read by the tests
// and by anything that lists the contracts.
#include <string>
#include <string_view>
#include <vector>

#include "platform/soap/TypeInfo.h"

namespace contracts {

struct UnitTypeEntry {
    soap::TypeInfoRef Info;          // enumeration, array, named text type or type class
    soap::TypeInfoRef ElementClass;  // the element class or element array type, else null
    std::string_view OneName;        // the name the tables use
    std::string_view XmlName;        // the local name on the wire
    std::string Namespace;           // namespace URI
};

struct UnitInfo {
    std::string_view Name;
    std::string_view RegisterFunction;  // the unit's initialization
    std::vector<soap::TypeInfoRef> Interfaces;
    std::vector<UnitTypeEntry> Types;
};

}  // namespace contracts
