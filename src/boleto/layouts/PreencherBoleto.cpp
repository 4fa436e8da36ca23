/*
 * Fills the default layout with the shared filler, under rules left at their default values.
 */
#include "boleto/Titulo.h"
#include "boleto/layouts/Boleto.h"
#include "boleto/layouts/Preenchedor.h"

namespace boleto {

void TboTitulo::PreencherBoleto(TBoleto& Relatorio) {
    static const RegrasDoPreenchimento regras;
    PreenchedorBoleto(*this, Relatorio, regras).Preencher();
}

}  // namespace boleto
