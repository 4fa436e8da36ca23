#pragma once

#include <string>
#include <vector>

namespace boleto {

// Registers the 34 bank classes and builds the field maps of the outside
// registration service. The module's start-up calls it once, before any slip
// is built; further calls do nothing (the maps are built again after
// Finalizar).
void Inicializar();

// The three-digit codes of the bank classes Inicializar registers, in code order.
std::vector<std::string> CodigosDosBancos();

// Frees the field maps; the module's unload calls it. Bank classes stay
// registered.
void Finalizar();

}  // namespace boleto
