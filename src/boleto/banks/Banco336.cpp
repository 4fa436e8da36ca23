// C6 Bank.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Derives digit, free field and slip texts from carteira and number. The digit may be a letter, so
// it is handled as text and stays out of the free field.
struct TboBanco336 : ArquivosIgnorados {
    static std::string GetNomeBanco() { return "C6 BANK"; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        // 11 - r of 10 is "P" and of 11 is "0": the same digits as by the remainder.
        return DigitoPorResto(Modulo11Resto(Num(t.Carteira, 3) + Num(t.NossoNumero, 10), 7));
    }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        // 12 + 10 + 2 + 1 = 25. The carteira has 2 positions here against 3 elsewhere, and the
        // last one tells the print types apart.
        return Num(t.Cedente.CodigoCedente, 12) + Num(t.NossoNumero, 10) + Num(t.Carteira, 2) +
               (t.TipoImpressaoBoleto != 0 ? "4" : "3");
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = TextoTA(t);
        x.NN = Num(t.Carteira, 3) + Num(t.NossoNumero, 10) + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 3);
        x.Esp = "DM";
        UsoR(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco336() { RegisterClass(ClasseDeBanco<TboBanco336>("TboBanco336")); }

}  // namespace boleto::bancos
