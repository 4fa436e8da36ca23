// Banco Industrial do Brasil.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Digit and free field are the shared DigitoDA and LivreFA rules; only the slip texts are built
// here. They use the same 3-digit wallet and 10-digit nosso número that the digit covers.
struct TboBanco604 : ArquivosIndisponiveis<TboBanco604> {
    static constexpr std::string_view Codigo = "604";
    static std::string GetNomeBanco() { return "BANCO INDUSTRIAL DO BRASIL"; }
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoDA(t); }
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) { return LivreFA(t); }

    // The agency digit follows the agency without a separator, so agency 1234 with digit 5 starts
    // both texts with "12345/". An empty agency digit is printed as 0 because of the padding.
    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + Num(Conta(t).DigitoAgencia, 1) + "/" +
                  Num(t.Cedente.CodigoCedente, 8) + Num(t.Cedente.DigitoCodigoCedente, 1);
        x.NN = Num(Conta(t).CodigoAgencia, 4) + Num(Conta(t).DigitoAgencia, 1) + "/" + Num(t.Carteira, 3) + "/" +
               Num(t.NossoNumero, 10) + "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 3);
        UsoT(t, x.Uso);
        x.Esp = "DM";
        return x;
    }
};

}  // namespace

void RegistrarTboBanco604() { RegisterClass(ClasseDeBanco<TboBanco604>("TboBanco604")); }

}  // namespace boleto::bancos
