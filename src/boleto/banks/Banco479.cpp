// BankBoston.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// The check digit covers the last 8 characters of the nosso número, while barcode and slip carry
// up to 14. For "12345678901234" it is computed over "78901234".
struct TboBanco479 : ArquivosIndisponiveis<TboBanco479> {
    static constexpr std::string_view Codigo = "479";
    static std::string GetNomeBanco() { return "Bank Boston"; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return Texto(Modulo11(Num(t.NossoNumero, 8))); }

    // 9 + 14 + 1 + 1 fills the 25 positions.
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        return Num(t.Cedente.CodigoCedente, 9) + Num(t.NossoNumero, 14) + CalcularDigitoNossoNumero(t) + "8";
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        // Agency and assignor code are shown exactly as stored, without padding or cutting.
        x.AgCod = Conta(t).CodigoAgencia + "/" + t.Cedente.CodigoCedente;
        x.NN = Dir(t.NossoNumero, 14) + "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Esq(t.Carteira, 3);
        x.Esp = "DM";
        UsoT(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco479() { RegisterClass(ClasseDeBanco<TboBanco479>("TboBanco479")); }

}  // namespace boleto::bancos
