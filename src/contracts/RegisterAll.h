#pragma once
// The module's contract units. These routines are generated from the one list
// of tables in src/contracts/CMakeLists.txt, in that list's order.
#include <vector>

#include "contracts/UnitInfo.h"
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/TypeRegistry.h"

namespace contracts {

// Registers every service contract of the module with the SOAP registries,
// unit by unit in the module's order. The module's start-up calls it; each
// unit registers on its first call only.
void RegisterAll();
// The same into the given registries, every unit on every call.
void RegisterAll(soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& rem);

// What each unit declares, in the same order.
const std::vector<const UnitInfo*>& Units();

}  // namespace contracts
