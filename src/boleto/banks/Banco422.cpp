// Banco Safra.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

struct TboBanco422 : ArquivosIndisponiveis<TboBanco422> {
    static constexpr std::string_view Codigo = "422";
    static std::string GetNomeBanco() { return "Banco Safra"; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        return CalcularModulo11Variante(Num(t.NossoNumero, 8));
    }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        return "7" + Num(Conta(t).CodigoAgencia, 5) + Num(Conta(t).NumeroConta, 8) +
               Num(t.Cedente.DigitoCodigoCedente, 1) + Num(t.NossoNumero, 8) + Num(CalcularDigitoNossoNumero(t), 1) +
               "2";
    }

    static void FormatarBoleto(const TboTitulo& t, std::string& ag, std::string& nn, std::string& cart,
                               std::string& esp, std::string& uso) {
        ag = Num(Conta(t).CodigoAgencia, 5) + "/" + Num(t.Cedente.CodigoCedente, 8) + "-" +
             Num(t.Cedente.DigitoCodigoCedente, 1);
        nn = Num(t.NossoNumero, 8) + "-" + t.CalcularDigitoNossoNumero();
        cart = Num(t.Carteira, 2);
        esp = "DM";
        UsoT(t, uso);
    }
};

}  // namespace

void RegistrarTboBanco422() { RegisterClass(ClasseDeBanco<TboBanco422>("TboBanco422")); }

}  // namespace boleto::bancos
