// ASA SCD.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// All rules are delegated to the shared functions of Regras, so changing those changes this bank
// too. Codigo and GetNomeBanco must stay accessible, because the base reads them for the exception
// raised on file requests.
struct TboBanco594 : ArquivosIndisponiveis<TboBanco594> {
    static constexpr std::string_view Codigo = "594";
    static std::string GetNomeBanco() { return "ASA SCD."; }
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoDA(t); }
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) { return LivreFA(t); }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) { return TextosNossoNumero11(t, x); }
};

}  // namespace

void RegistrarTboBanco594() { RegisterClass(ClasseDeBanco<TboBanco594>("TboBanco594")); }

}  // namespace boleto::bancos
