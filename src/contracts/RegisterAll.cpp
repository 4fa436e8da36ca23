/*
 * Registers the module's contracts by running the cargo unit's own routine.
 */
#include "contracts/RegisterAll.h"

#include "contracts/cargo/WSCargas.h"

namespace contracts {

void RegisterAll() {
    cargo::RegistrarWSCargas();
}

}  // namespace contracts
