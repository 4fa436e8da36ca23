// Santander: nosso número of 7 or 12 digits.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Derives digit, free field and slip texts from a nosso número whose width Longo decides. The
// three methods share that test, so the digit is taken over the width that is printed.
struct TboBanco033 : ArquivosIndisponiveis<TboBanco033> {
    static constexpr std::string_view Codigo = "033";
    static std::string GetNomeBanco() { return "Santander"; }

    static bool Longo(const TboTitulo& t) { return Caracteres(t.NossoNumero) > 7; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        return Texto(Modulo11(Num(t.NossoNumero, Longo(t) ? 12 : 7)));
    }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        // Five zeros bring the short number to the 12 positions of the long one, so 1 + 7 + 12 + 1
        // + 1 + 3 = 25 either way.
        return "9" + Num(t.Cedente.CodigoCedente, 7) +
               (Longo(t) ? Num(t.NossoNumero, 12) : "00000" + Num(t.NossoNumero, 7)) + CalcularDigitoNossoNumero(t) +
               "0" + Num(t.Carteira, 3);
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        // A long assignor code gets 9 positions on the slip, but stays at 7 in the free field.
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "/" +
                  Num(t.Cedente.CodigoCedente, Caracteres(t.Cedente.CodigoCedente) > 7 ? 9 : 7);
        x.NN = Num(t.NossoNumero, Longo(t) ? 12 : 7) + "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 3);
        x.Esp = "DM";
        UsoT(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco033() { RegisterClass(ClasseDeBanco<TboBanco033>("TboBanco033")); }

}  // namespace boleto::bancos
