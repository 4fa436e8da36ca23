// Banco BMP.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/BancosPartilhados.h"

namespace boleto::bancos {

// Implements rules that other banks inherit, passing the digit and free field on to shared
// helpers.
std::string TboBanco274::GetNomeBanco() { return "Banco BMP"; }

std::string TboBanco274::CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoDB(t); }

std::string TboBanco274::GetCampoLivreCodigoBarra(const TboTitulo& t) { return LivreFB(t); }

TextosBoleto TboBanco274::FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
    x.AgCod = TextoTA(t);
    // The digit is asked of the title because a plain call would bind to TboBanco274's own method,
    // even for bank 208, which hides it.
    x.NN = Num(t.Carteira, 2) + "/" + Num(t.NossoNumero, 11) + "-" + t.CalcularDigitoNossoNumero();
    x.Cart = Num(t.Carteira, 2);
    x.Esp = "DM";
    UsoR(t, x.Uso);
    return x;
}

void RegistrarTboBanco274() { RegisterClass(ClasseDeBanco<TboBanco274>("TboBanco274")); }

}  // namespace boleto::bancos
