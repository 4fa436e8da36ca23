// Banco Sofisa.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

struct TboBanco637 : ArquivosIndisponiveis<TboBanco637> {
    static constexpr std::string_view Codigo = "637";
    static std::string GetNomeBanco() { return "Banco Sofisa S.A."; }
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoDA(t); }
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) { return LivreFA(t); }

    static void FormatarBoleto(const TboTitulo& t, std::string& ag, std::string& nn, std::string& cart,
                               std::string& esp, std::string& uso) {
        ag = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(t.Cedente.CodigoCedente, LarguraCedente(t)) +
             t.Cedente.DigitoCodigoCedente;
        nn = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(t.Carteira, 3) + "/" +
             Num(PrimeirosCaracteres(t.NossoNumero, 10), 10) + "-" + t.CalcularDigitoNossoNumero();
        cart = Num(t.Carteira, 3);
        Uso7(t, uso);
        esp = "DM";
    }
};

}  // namespace

void RegistrarTboBanco637() { RegisterClass(ClasseDeBanco<TboBanco637>("TboBanco637")); }

}  // namespace boleto::bancos
