// Banco Pine.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Barcode and check digit follow the shared DigitoDA and LivreFA rules, while the slip layout is
// local.
struct TboBanco643 : ArquivosIndisponiveis<TboBanco643> {
    static constexpr std::string_view Codigo = "643";
    static std::string GetNomeBanco() { return "Banco Pine S/A"; }
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoDA(t); }
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) { return LivreFA(t); }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(t.Cedente.CodigoCedente, 7);
        // The check digit is joined to the number without a hyphen, so the last character of this
        // text is the digit and the 10 before it are the number.
        x.NN = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(t.Carteira, 3) + "/" + Num(t.NossoNumero, 10) +
               t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 3);
        // Copies UsoBanco unchanged, including any surrounding blanks.
        UsoR(t, x.Uso);
        x.Esp = "DM";
        return x;
    }
};

}  // namespace

void RegistrarTboBanco643() { RegisterClass(ClasseDeBanco<TboBanco643>("TboBanco643")); }

}  // namespace boleto::bancos
