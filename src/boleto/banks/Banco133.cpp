// Cresol: Banco BMP's rules.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/BancosPartilhados.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Inherits the rules of TboBanco274 and hides only the name, so a change to those rules reaches
// this bank too.
struct TboBanco133 : TboBanco274 {
    static std::string GetNomeBanco() { return "CRESOL"; }
};

}  // namespace

void RegistrarTboBanco133() { RegisterClass(ClasseDeBanco<TboBanco133>("TboBanco133")); }

}  // namespace boleto::bancos
