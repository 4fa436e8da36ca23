#pragma once
// The module's contract units. Both routines are generated from the one list
// of tables in src/contracts/CMakeLists.txt, in that list's order.
#include <vector>

#include "contracts/UnitInfo.h"

namespace contracts {

// Registers every service contract of the module with the SOAP registries,
// unit by unit in the module's order. The module's start-up calls it once.
void RegisterAll();

// What each unit declares, in the same order.
const std::vector<const UnitInfo*>& Units();

}  // namespace contracts
