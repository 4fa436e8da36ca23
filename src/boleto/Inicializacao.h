#pragma once

namespace boleto {

// Registers the 34 bank classes. The module's start-up calls it once, before
// any slip is built; further calls do nothing.
void Inicializar();

}  // namespace boleto
