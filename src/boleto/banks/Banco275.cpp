// Banco Real.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Produces digit, free field and slip texts for bank 275. The digit covers agency and account
// besides the number, so it has to be computed again if the title moves to another account.
struct TboBanco275 : ArquivosIndisponiveis<TboBanco275> {
    static constexpr std::string_view Codigo = "275";
    static std::string GetNomeBanco() { return "Banco Real S.A."; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        return Texto(Modulo10(Num(t.NossoNumero, 15) + Num(Conta(t).CodigoAgencia, 4) + Num(Conta(t).NumeroConta, 7)));
    }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        // 4 + 7 + 1 + 13 = 25. The number gets 13 positions here, but 15 in the digit and on the
        // slip.
        return Num(Conta(t).CodigoAgencia, 4) + Num(Conta(t).NumeroConta, 7) + Num(Conta(t).DigitoConta, 1) +
               Num(t.NossoNumero, 13);
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(Conta(t).NumeroConta, 7) + "-" + Conta(t).DigitoConta;
        x.NN = Num(t.NossoNumero, 15) + "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 1);
        // Clears any text that came in with x.
        x.Esp = "";
        UsoT(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco275() { RegisterClass(ClasseDeBanco<TboBanco275>("TboBanco275")); }

}  // namespace boleto::bancos
