// Sicredi: the posto of the agency enters the check digit and the free field.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Cedente feeds both the nosso número digit and the free field, so its fallback to the account
// reaches both. File requests return false.
struct TboBanco748 : ArquivosIgnorados {
    static std::string GetNomeBanco() { return "SICREDI"; }

    // The assignor code, or the account when the code is all zeros.
    static std::string Cedente(const TboTitulo& t) {
        std::string x = Num(t.Cedente.CodigoCedente, 5);
        return x == "00000" ? Num(Conta(t).NumeroConta, 5) : x;
    }

    // Covers 4 + 2 + 5 + 8 = 19 characters, in this order.
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        return Texto(Modulo11(Num(Conta(t).CodigoAgencia, 4) + Num(Conta(t).PostoAgencia, 2) + Cedente(t) +
                              Num(t.NossoNumero, 8)));
    }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        // The number and its digit are joined before being fitted to 9, so a short number is
        // zero-filled on the left and the digit stays last. These parts total 24 characters.
        std::string base = (t.CobrancaRegistrada == 1 ? "1" : "3") + Num(t.Carteira, 1) +
                           Num(t.NossoNumero + CalcularDigitoNossoNumero(t), 9) + Num(Conta(t).CodigoAgencia, 4) +
                           Num(Conta(t).PostoAgencia, 2) + Cedente(t) + "10";
        // The final digit covers the 24 characters before it, so it must be computed once they are
        // complete; it brings the field to 25.
        base.push_back(Dig(Modulo11(base)));
        return base;
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "." + Conta(t).PostoAgencia + "." + Num(t.Cedente.CodigoCedente, 5);
        // Splits the number after its second character: "24200123" is shown as "24/200123", then
        // the digit.
        x.NN = Num(PrimeirosCaracteres(t.NossoNumero, 2), 2) + "/" + Num(Trecho(t.NossoNumero, 3, 6), 6) + "-" +
               t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 3);
        x.Esp = "DM";
        Uso7(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco748() { RegisterClass(ClasseDeBanco<TboBanco748>("TboBanco748")); }

}  // namespace boleto::bancos
