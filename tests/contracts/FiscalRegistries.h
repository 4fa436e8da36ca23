#pragma once
// Registries filled as the module's start-up fills them: every unit in the
// module's order, the NF-e, CT-e and MDF-e units after the cargo unit, each
// relying on the types of the units before it.
#include "contracts/RegisterAll.h"
#include "contracts/cargo/WSCargas.h"
#include "contracts/fiscal/WSCTe.h"
#include "contracts/fiscal/WSMDFe.h"
#include "contracts/fiscal/WSNFe.h"
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/TypeRegistry.h"

namespace contracts_test {

struct FiscalRegistries {
    FiscalRegistries() { contracts::RegisterAll(inv, rem); }
    soap::TInvokableClassRegistry inv;
    soap::TRemotableTypeRegistry rem;
};

}  // namespace contracts_test
