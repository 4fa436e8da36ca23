// Bradesco: the correspondent bank of the account chooses the form.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/BancosPartilhados.h"

namespace boleto::bancos {

namespace {

// Lets the account's BancoCorrespondente choose how digit, free field and slip texts are formed.
// Each of the three methods tests it separately and for different codes, so a new correspondent
// has to be considered in all of them. For 422 the number is extended by AnoCorrente2 and a
// variant digit, so the result rests on more than the title's own data.
std::string Variante8(const TboTitulo& t) { return CalcularModulo11Variante(Num(t.NossoNumero, 8)); }

}  // namespace

std::string TboBanco237::GetNomeBanco() { return "BRADESCO S.A."; }

std::string TboBanco237::CalcularDigitoNossoNumero(const TboTitulo& t) {
    const std::string& corr = Conta(t).BancoCorrespondente;
    std::string base;
    // Each base has 13 positions: 2 + 2 + 9 here, 2 + 2 + 8 + 1 for 422, and 2 + 11 otherwise.
    if (corr == "320") base = Num(t.Carteira, 2) + Num(Conta(t).CodigoAgenciaCorrespondente, 2) + Num(t.NossoNumero, 9);
    else if (corr == "422") base = Num(t.Carteira, 2) + AnoCorrente2() + Num(t.NossoNumero, 8) + Variante8(t);
    else base = Num(t.Carteira, 2) + Num(t.NossoNumero, 11);
    return DigitoPorResto(Modulo11Resto(base, 7));
}

std::string TboBanco237::GetCampoLivreCodigoBarra(const TboTitulo& t) {
    const std::string& corr = Conta(t).BancoCorrespondente;
    // These two codes matter only here; their digit and slip follow the general form. 4 + 2 + 11 +
    // 7 + 1 = 25.
    if (corr == "229" || corr == "707")
        return Num(Conta(t).CodigoAgencia, 4) + Num(t.Carteira, 2) + Num(t.NossoNumero, 11) +
               Num(t.Cedente.CodigoCedente, 7) + "0";
    // Year, number and variant digit take the 11 places of the plain number, keeping the total at
    // 25.
    if (corr == "422")
        return Num(Conta(t).CodigoAgencia, 4) + Num(t.Carteira, 2) + AnoCorrente2() + Num(t.NossoNumero, 8) +
               Variante8(t) + Num(Conta(t).NumeroConta, 7) + "0";
    return LivreFB(t);
}

TextosBoleto TboBanco237::FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
    const std::string& corr = Conta(t).BancoCorrespondente;
    x.AgCod = TextoTA(t);
    x.Esp = "DM";
    // An empty correspondent is not enough: without the flag the title takes the last branch.
    if (corr.empty() && Conta(t).NossoNumeroRegraPadrao == 1) {
        x.NN = Num(t.Carteira, 3) + "/" + Num(PrimeirosCaracteres(t.NossoNumero, 4), 4) + "/" + Num(t.NossoNumero, 7) +
               "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 3);
        Uso7(t, x.Uso);
    } else if (corr == "422") {
        x.NN = Num(t.Carteira, 2) + "/" + AnoCorrente2() + Num(t.NossoNumero, 8) +
               CalcularModulo11Variante(t.NossoNumero) + "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 2);
        x.Uso = Aparado(Conta(t).UsoBanco);
        // Fallback for an account whose own text is blank; the incoming x.Uso is discarded either
        // way.
        if (x.Uso.empty()) x.Uso = "CIP130";
    } else {
        x.NN = Num(t.Carteira, 2) + "/" + Num(t.NossoNumero, 11) + "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 2);
        UsoR(t, x.Uso);
    }
    return x;
}

void RegistrarTboBanco237() { RegisterClass(ClasseDeBanco<TboBanco237>("TboBanco237")); }

}  // namespace boleto::bancos
