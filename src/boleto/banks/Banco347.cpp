// Sudameris.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Keeps two check digits apart: CalcularDigitoNossoNumero covers carteira and number, while
// DigitoCedente ties number, agency and assignor together. Only the second enters the free field
// and the slip texts.
struct TboBanco347 : ArquivosIndisponiveis<TboBanco347> {
    static constexpr std::string_view Codigo = "347";
    static std::string GetNomeBanco() { return "SUDAMERIS"; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        return Texto(Modulo11(Num(t.Carteira, 2) + Num(t.NossoNumero, 6)));
    }

    // Digit of nosso número, agency and assignor code, shown beside the agency too.
    static std::string DigitoCedente(const TboTitulo& t) {
        // 13 + 4 + 7 = 24 digits. The free field and the slip both call this method, so they show
        // the same digit.
        return Texto(
            Modulo10(Num(t.NossoNumero, 13) + Num(Conta(t).CodigoAgencia, 4) + Num(t.Cedente.CodigoCedente, 7)));
    }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        // 4 + 7 + 1 + 13 = 25, if the digit is a single character.
        return Num(Conta(t).CodigoAgencia, 4) + Num(t.Cedente.CodigoCedente, 7) + DigitoCedente(t) +
               Num(t.NossoNumero, 13);
    }

    static std::string Especie(TEspecieDocumento e) {
        // A sale or service kind shares its code with its indication form; kinds not listed give
        // an empty text.
        switch (e) {
        case edDuplicataMercantil:
        case edDuplicataMercantialIndicacao: return "01";
        case edDuplicataServico:
        case edDuplicataServicoIndicacao: return "08";
        case edNotaSeguro: return "03";
        case edRecibo: return "05";
        default: return "";
        }
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "." + Num(t.Cedente.CodigoCedente, 7) + "." + DigitoCedente(t);
        // Printed without a digit; the one shown on the slip stands at the end of AgCod.
        x.NN = Num(t.NossoNumero, 13);
        x.Cart = Esq(t.Carteira, 2);
        x.Esp = Especie(t.EspecieDocumento);
        UsoT(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco347() { RegisterClass(ClasseDeBanco<TboBanco347>("TboBanco347")); }

}  // namespace boleto::bancos
