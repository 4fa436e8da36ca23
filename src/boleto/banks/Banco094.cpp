// Banco Finaxis.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Produces the digit, free field and slip texts of bank 094. The digit depends on the carteira as
// well as on the number, so one number may carry different digits in two carteiras.
struct TboBanco094 : ArquivosIgnorados {
    static std::string GetNomeBanco() { return "Banco FINAXIS"; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        return DigitoPorResto(Modulo11Resto(Num(t.Carteira, 2) + Num(t.NossoNumero, 10), 7));
    }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        // 12 + 10 + 2 + 1 = 25 positions; the check digit is not among them.
        return Num(t.Cedente.CodigoCedente, 12) + Num(t.NossoNumero, 10) + Num(t.Carteira, 2) + "3";
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = TextoTA(t);
        x.NN = Num(PrimeirosCaracteres(t.NossoNumero, 10), 10) + "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 2);
        x.Esp = "DM";
        Uso7(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco094() { RegisterClass(ClasseDeBanco<TboBanco094>("TboBanco094")); }

}  // namespace boleto::bancos
