// Banco BMP.
#include "boleto/banks/BancosPartilhados.h"

#include "boleto/banks/Bancos.h"

namespace boleto::bancos {

std::string TboBanco274::GetNomeBanco() { return "Banco BMP"; }

std::string TboBanco274::CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoDB(t); }

std::string TboBanco274::GetCampoLivreCodigoBarra(const TboTitulo& t) { return LivreFB(t); }

void TboBanco274::FormatarBoleto(const TboTitulo& t, std::string& ag, std::string& nn, std::string& cart,
                                 std::string& esp, std::string& uso) {
    ag = TextoTA(t);
    nn = Num(t.Carteira, 2) + "/" + Num(t.NossoNumero, 11) + "-" + t.CalcularDigitoNossoNumero();
    cart = Num(t.Carteira, 2);
    esp = "DM";
    UsoR(t, uso);
}

void RegistrarTboBanco274() { RegisterClass(ClasseDeBanco<TboBanco274>("TboBanco274")); }

}  // namespace boleto::bancos
