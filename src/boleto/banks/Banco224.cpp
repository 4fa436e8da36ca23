// Banco Fibra.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Leaves the digit and free field to DigitoDA and LivreFA, which TboBanco246 also calls, so
// editing either helper affects both. Only the slip texts are laid out here.
struct TboBanco224 : ArquivosIgnorados {
    static std::string GetNomeBanco() { return "BANCO FIBRA"; }
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoDA(t); }
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) { return LivreFA(t); }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod =
            Num(Conta(t).CodigoAgencia, 4) + "/" + Num(t.Cedente.CodigoCedente, 9) + t.Cedente.DigitoCodigoCedente;
        // Agency 1234, carteira 109 and number 0000012345 read 1234/109/0000012345-, followed by
        // the check digit.
        x.NN = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(t.Carteira, 3) + "/" + Num(t.NossoNumero, 10) + "-" +
               t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 3);
        UsoR(t, x.Uso);
        x.Esp = "DM";
        return x;
    }
};

}  // namespace

void RegistrarTboBanco224() { RegisterClass(ClasseDeBanco<TboBanco224>("TboBanco224")); }

}  // namespace boleto::bancos
