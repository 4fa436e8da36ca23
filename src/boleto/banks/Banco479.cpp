// BankBoston.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

struct TboBanco479 : ArquivosIndisponiveis<TboBanco479> {
    static constexpr std::string_view Codigo = "479";
    static std::string GetNomeBanco() { return "Bank Boston"; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return Texto(Modulo11(Num(t.NossoNumero, 8))); }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        return Num(t.Cedente.CodigoCedente, 9) + Num(t.NossoNumero, 14) + CalcularDigitoNossoNumero(t) + "8";
    }

    static void FormatarBoleto(const TboTitulo& t, std::string& ag, std::string& nn, std::string& cart,
                               std::string& esp, std::string& uso) {
        ag = Conta(t).CodigoAgencia + "/" + t.Cedente.CodigoCedente;
        nn = Dir(t.NossoNumero, 14) + "-" + t.CalcularDigitoNossoNumero();
        cart = Esq(t.Carteira, 3);
        esp = "DM";
        UsoT(t, uso);
    }
};

}  // namespace

void RegistrarTboBanco479() { RegisterClass(ClasseDeBanco<TboBanco479>("TboBanco479")); }

}  // namespace boleto::bancos
