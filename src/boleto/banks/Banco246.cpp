// ABC do Brasil.
#include "boleto/banks/BancosPartilhados.h"

#include "boleto/banks/Bancos.h"

namespace boleto::bancos {

std::string TboBanco246::GetNomeBanco() { return "ABC do Brasil"; }

std::string TboBanco246::CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoDA(t); }

std::string TboBanco246::GetCampoLivreCodigoBarra(const TboTitulo& t) { return LivreFA(t); }

void TboBanco246::FormatarBoleto(const TboTitulo& t, std::string& ag, std::string& nn, std::string& cart,
                                 std::string& esp, std::string& uso) {
    ag = Num(Conta(t).CodigoAgencia, 5) + "/" + Num(t.Cedente.CodigoCedente, 8) + t.Cedente.DigitoCodigoCedente;
    nn = Num(Conta(t).CodigoAgencia, 4) + Num(Conta(t).DigitoAgencia, 1) + "/" + Num(t.Carteira, 3) + "/" +
         Num(t.NossoNumero, 10) + "-" + t.CalcularDigitoNossoNumero();
    cart = Num(t.Carteira, 3);
    esp = "DM";
    UsoT(t, uso);
}

void RegistrarTboBanco246() { RegisterClass(ClasseDeBanco<TboBanco246>("TboBanco246")); }

}  // namespace boleto::bancos
