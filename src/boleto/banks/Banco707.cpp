// Daycoval.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Relies on the shared digit and free-field rules. Its base answers file requests with false
// instead of throwing, which is why no Codigo is needed here.
struct TboBanco707 : ArquivosIgnorados {
    static std::string GetNomeBanco() { return "DAYCOVAL"; }
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoDA(t); }
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) { return LivreFA(t); }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        // The agency digit is inserted as stored: if it is empty, agency 1 reads "0001-/" here and
        // "0001/" in the nosso número text.
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "-" + Conta(t).DigitoAgencia + "/" +
                  Num(t.Cedente.CodigoCedente, 7) + "-" + t.Cedente.DigitoCodigoCedente;
        x.NN = Num(Conta(t).CodigoAgencia, 4) + Conta(t).DigitoAgencia + "/" + Num(t.Carteira, 3) + "/" +
               Num(t.NossoNumero, 10) + "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 3);
        UsoR(t, x.Uso);
        x.Esp = "DM";
        return x;
    }
};

}  // namespace

void RegistrarTboBanco707() { RegisterClass(ClasseDeBanco<TboBanco707>("TboBanco707")); }

}  // namespace boleto::bancos
