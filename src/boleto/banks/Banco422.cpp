// Banco Safra.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// The nosso número is cut to its last 8 characters or zero-filled to 8 everywhere in this class,
// so digit, barcode and slip refer to the same number.
struct TboBanco422 : ArquivosIndisponiveis<TboBanco422> {
    static constexpr std::string_view Codigo = "422";
    static std::string GetNomeBanco() { return "Banco Safra"; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        return CalcularModulo11Variante(Num(t.NossoNumero, 8));
    }

    // Adds up to 1 + 5 + 8 + 1 + 8 + 1 + 1 = 25 positions. The middle 8 come from the account
    // number, whereas the slip text shows the assignor code; both are followed by the assignor
    // digit.
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        return "7" + Num(Conta(t).CodigoAgencia, 5) + Num(Conta(t).NumeroConta, 8) +
               Num(t.Cedente.DigitoCodigoCedente, 1) + Num(t.NossoNumero, 8) + Num(CalcularDigitoNossoNumero(t), 1) +
               "2";
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 5) + "/" + Num(t.Cedente.CodigoCedente, 8) + "-" +
                  Num(t.Cedente.DigitoCodigoCedente, 1);
        x.NN = Num(t.NossoNumero, 8) + "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 2);
        x.Esp = "DM";
        UsoT(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco422() { RegisterClass(ClasseDeBanco<TboBanco422>("TboBanco422")); }

}  // namespace boleto::bancos
