// Daycoval.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

struct TboBanco707 : ArquivosIgnorados {
    static std::string GetNomeBanco() { return "DAYCOVAL"; }
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoDA(t); }
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) { return LivreFA(t); }

    static void FormatarBoleto(const TboTitulo& t, std::string& ag, std::string& nn, std::string& cart,
                               std::string& esp, std::string& uso) {
        ag = Num(Conta(t).CodigoAgencia, 4) + "-" + Conta(t).DigitoAgencia + "/" + Num(t.Cedente.CodigoCedente, 7) +
             "-" + t.Cedente.DigitoCodigoCedente;
        nn = Num(Conta(t).CodigoAgencia, 4) + Conta(t).DigitoAgencia + "/" + Num(t.Carteira, 3) + "/" +
             Num(t.NossoNumero, 10) + "-" + t.CalcularDigitoNossoNumero();
        cart = Num(t.Carteira, 3);
        UsoR(t, uso);
        esp = "DM";
    }
};

}  // namespace

void RegistrarTboBanco707() { RegisterClass(ClasseDeBanco<TboBanco707>("TboBanco707")); }

}  // namespace boleto::bancos
