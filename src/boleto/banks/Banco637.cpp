// Banco Sofisa.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Uses the shared DigitoDA and LivreFA rules, and formats its own slip texts.
struct TboBanco637 : ArquivosIndisponiveis<TboBanco637> {
    static constexpr std::string_view Codigo = "637";
    static std::string GetNomeBanco() { return "Banco Sofisa S.A."; }
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoDA(t); }
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) { return LivreFA(t); }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        // LarguraCedente gives at least 7, or the code's full length, so a long assignor code is
        // not cut.
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(t.Cedente.CodigoCedente, LarguraCedente(t)) +
                  t.Cedente.DigitoCodigoCedente;
        // Taking the first 10 characters before padding matters for a longer number: Num alone
        // would keep the last 10.
        x.NN = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(t.Carteira, 3) + "/" +
               Num(PrimeirosCaracteres(t.NossoNumero, 10), 10) + "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 3);
        // A blank UsoBanco leaves the text passed in by the caller.
        Uso7(t, x.Uso);
        x.Esp = "DM";
        return x;
    }
};

}  // namespace

void RegistrarTboBanco637() { RegisterClass(ClasseDeBanco<TboBanco637>("TboBanco637")); }

}  // namespace boleto::bancos
