#include "boleto/Inicializacao.h"

#include "boleto/MapaCampos.h"
#include "boleto/banks/Bancos.h"

#include <mutex>

namespace boleto {

void Inicializar() {
    static std::once_flag feito;
    std::call_once(feito, [] {
#define BOLETO_REGISTRAR(codigo) bancos::RegistrarTboBanco##codigo();
        BOLETO_BANCOS(BOLETO_REGISTRAR)
#undef BOLETO_REGISTRAR
    });
    CriarMapasCampos();
}

void Finalizar() { LiberarMapasCampos(); }

}  // namespace boleto
