// Banco Real ABN AMRO.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Agency and account, joined by AgenciaConta, enter the free field and each modulus-10 digit here.
// The file operations come from the base and throw, naming Codigo and GetNomeBanco in the message.
struct TboBanco356 : ArquivosIndisponiveis<TboBanco356> {
    static constexpr std::string_view Codigo = "356";
    static std::string GetNomeBanco() { return "Banco Real ABN AMRO"; }

    static std::string AgenciaConta(const TboTitulo& t) {
        return Num(Conta(t).CodigoAgencia, 4) + Num(Conta(t).NumeroConta, 7);
    }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        return Texto(Modulo10(Num(t.NossoNumero, 15) + AgenciaConta(t)));
    }

    // The widths 4 + 7 + 1 + 13 fill the 25 positions of a boleto's free field, so widening one
    // part means narrowing another.
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        const std::string nn = Num(t.NossoNumero, 13);
        return AgenciaConta(t) + Texto(Modulo10(nn + AgenciaConta(t))) + nn;
    }

    // The digit shown after the account covers the nosso número at 7 digits plus agency and
    // account.
    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(Conta(t).NumeroConta, 7) + "-" +
                  Texto(Modulo10(Num(t.NossoNumero, 7) + AgenciaConta(t)));
        x.NN = Num(t.NossoNumero, 7);
        x.Cart = Num(t.Carteira, 2);
        x.Esp = "DM";
        UsoT(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco356() { RegisterClass(ClasseDeBanco<TboBanco356>("TboBanco356")); }

}  // namespace boleto::bancos
