/*
 * Runs the one-time bank registration and the repeatable building of field maps, both driven from
 * here at start and end.
 */
#include "boleto/Inicializacao.h"

#include <algorithm>
#include <mutex>

#include "boleto/MapaCampos.h"
#include "boleto/banks/Bancos.h"

namespace boleto {

void Inicializar() {
    static std::once_flag feito;
    // If a registration throws, the flag stays unset and the next call starts again from the first
    // bank.
    std::call_once(feito, [] {
#define BOLETO_REGISTRAR(codigo) bancos::RegistrarTboBanco##codigo();
        BOLETO_BANCOS(BOLETO_REGISTRAR)
#undef BOLETO_REGISTRAR
    });
    CriarMapasCampos();
}

std::vector<std::string> CodigosDosBancos() {
#define BOLETO_CODIGO(codigo) #codigo,
    std::vector<std::string> codigos{BOLETO_BANCOS(BOLETO_CODIGO)};
#undef BOLETO_CODIGO
    std::sort(codigos.begin(), codigos.end());
    return codigos;
}

void Finalizar() { LiberarMapasCampos(); }

}  // namespace boleto
