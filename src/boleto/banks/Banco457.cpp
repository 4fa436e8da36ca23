// UY3: Banco BMP's rules.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/BancosPartilhados.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Only the name differs from the base. GetNomeBanco hides a static function, so callers must name
// this type to get it.
struct TboBanco457 : TboBanco274 {
    static std::string GetNomeBanco() { return "UY3"; }
};

}  // namespace

void RegistrarTboBanco457() { RegisterClass(ClasseDeBanco<TboBanco457>("TboBanco457")); }

}  // namespace boleto::bancos
