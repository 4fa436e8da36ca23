// ABC do Brasil.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/BancosPartilhados.h"

namespace boleto::bancos {

// Implements rules that bank 212 reuses by inheritance, so a change here alters both banks. The
// digit and free field are passed on to DigitoDA and LivreFA.
std::string TboBanco246::GetNomeBanco() { return "ABC do Brasil"; }

std::string TboBanco246::CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoDA(t); }

std::string TboBanco246::GetCampoLivreCodigoBarra(const TboTitulo& t) { return LivreFA(t); }

TextosBoleto TboBanco246::FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
    x.AgCod = Num(Conta(t).CodigoAgencia, 5) + "/" + Num(t.Cedente.CodigoCedente, 8) + t.Cedente.DigitoCodigoCedente;
    // Agency 1234 with digit 5, carteira 109 and number 0000012345 read 12345/109/0000012345-,
    // then the check digit.
    x.NN = Num(Conta(t).CodigoAgencia, 4) + Num(Conta(t).DigitoAgencia, 1) + "/" + Num(t.Carteira, 3) + "/" +
           Num(t.NossoNumero, 10) + "-" + t.CalcularDigitoNossoNumero();
    x.Cart = Num(t.Carteira, 3);
    x.Esp = "DM";
    UsoT(t, x.Uso);
    return x;
}

void RegistrarTboBanco246() { RegisterClass(ClasseDeBanco<TboBanco246>("TboBanco246")); }

}  // namespace boleto::bancos
