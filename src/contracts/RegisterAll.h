#pragma once

namespace contracts {

// Registers every service contract of the module with the SOAP registries,
// unit by unit in the module's order. The module's start-up calls it once.
void RegisterAll();

}  // namespace contracts
