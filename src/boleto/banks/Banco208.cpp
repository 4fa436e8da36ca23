// BTG Pactual: Bradesco's check digit and free field, Banco BMP's slip texts.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/BancosPartilhados.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

struct TboBanco208 : TboBanco274 {
    static std::string GetNomeBanco() { return "BTG Pactual"; }
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        return TboBanco237::CalcularDigitoNossoNumero(t);
    }
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) { return TboBanco237::GetCampoLivreCodigoBarra(t); }
};

}  // namespace

void RegistrarTboBanco208() { RegisterClass(ClasseDeBanco<TboBanco208>("TboBanco208")); }

}  // namespace boleto::bancos
