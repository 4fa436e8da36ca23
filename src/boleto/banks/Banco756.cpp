// Sicoob.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Computes its own weighted check digit, used in the barcode and, if the account asks for it, on
// the slip. File requests return false.
struct TboBanco756 : ArquivosIgnorados {
    static std::string GetNomeBanco() { return "SICOOB"; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        static constexpr int kPesos[] = {3, 1, 9, 7};
        const std::string base = Num(Conta(t).CodigoAgencia, 4) + Num(t.Cedente.CodigoCedente, 9) +
                                 Num(t.Cedente.DigitoCodigoCedente, 1) + Num(t.NossoNumero, 7);
        int soma = 0;
        // The weights repeat from the left over 21 characters. Agency 1, code 1, digit 9 and
        // number 21 give 7 + 3 + 9 + 14 + 3 = 36; the remainder by 11 is 3, so the digit is 8.
        for (std::size_t i = 0; i < base.size(); ++i) soma += DigitoEm(base, i) * kPesos[i % 4];
        const int r = soma % 11;
        // Remainders 0 and 1 would give 11 and 10, which do not fit one character, so both become
        // 0.
        return Texto(r > 1 ? 11 - r : 0);
    }

    // The wallet appears twice, at widths 1 and 2; the whole is 1 + 4 + 2 + 6 + 1 + 7 + 1 + 3 =
    // 25.
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        return Num(t.Carteira, 1) + Num(Conta(t).CodigoAgencia, 4) + Num(t.Carteira, 2) +
               Num(RemoverZerosEsquerda(t.Cedente.CodigoCedente), 6) + Num(t.Cedente.DigitoCodigoCedente, 1) +
               Num(t.NossoNumero, 7) + Num(CalcularDigitoNossoNumero(t), 1) + EsqZero(t.Parcela, 3);
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(RemoverZerosEsquerda(t.Cedente.CodigoCedente), 6) +
                  t.Cedente.DigitoCodigoCedente;
        x.NN = Num(t.NossoNumero, 7);
        if (Conta(t).ImprimirDigitoBoleto == 1) x.NN += "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 1);
        x.Esp = "DM";
        UsoT(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco756() { RegisterClass(ClasseDeBanco<TboBanco756>("TboBanco756")); }

}  // namespace boleto::bancos
