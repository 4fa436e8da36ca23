// Banestes: two-digit nosso-número check and the ASBACE key as free field.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Builds a free field with its own pair of key digits, separate from the pair shown after the
// nosso número. Both pairs are chained: the second digit also covers the first, so the first must
// be settled before it.
struct TboBanco021 : ArquivosIndisponiveis<TboBanco021> {
    static constexpr std::string_view Codigo = "021";
    static std::string GetNomeBanco() { return "BANESTES"; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        const std::string nn = Num(t.NossoNumero, 8);
        const std::string d1 = Texto(Modulo11(nn));
        return d1 + Texto(Modulo11(nn + d1, 10));
    }

    // The ASBACE key: 23 digits of base and two key digits.
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        // 8 + 11 + 1 + 3 positions; the two key digits bring them to 25.
        std::string base = Num(t.NossoNumero, 8) +
                           Num(std::string(PrimeirosCaracteres(Conta(t).NumeroConta, 11)) + Conta(t).DigitoConta, 11) +
                           "4" + "021";
        int soma = 0;
        int peso = 2;
        // Weights run 2, 1, 2, 1 from the right. The fixed tail 4021 gives 2 + 2 + 0 + 4 = 8, so
        // with number and account all zeros d1 is 2.
        for (std::size_t i = base.size(); i-- > 0;) {
            int p = DigitoEm(base, i) * peso;
            // Same as adding both digits: 7 * 2 = 14 becomes 5.
            if (p > 9) p -= 9;
            soma += p;
            peso = 3 - peso;
        }
        // A multiple of 10 gives 0, since 10 would not fit one position.
        int d1 = soma % 10 == 0 ? 0 : 10 - soma % 10;
        int d2 = 0;
        for (;;) {
            const int r = Modulo11Resto(base + Dig(d1), 7);
            if (r == 1) {
                d1 = (d1 + 1) % 10;  // a remainder of 1 has no digit: raise the first and try again
                continue;
            }
            // Likewise 0 stands in for 11; remainders 2 to 10 give 9 down to 1.
            d2 = r == 0 ? 0 : 11 - r;
            break;
        }
        base.push_back(Dig(d1));
        base.push_back(Dig(d2));
        return base;
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(t.Cedente.CodigoCedente, 11) + "-" +
                  t.Cedente.DigitoCodigoCedente;
        x.NN = Num(t.NossoNumero, 8) + "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 2);
        x.Esp = "DM";
        UsoT(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco021() { RegisterClass(ClasseDeBanco<TboBanco021>("TboBanco021")); }

}  // namespace boleto::bancos
