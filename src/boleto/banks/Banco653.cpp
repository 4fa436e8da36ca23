// Banco Indusval (Voiter).
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

struct TboBanco653 {
    static std::string GetNomeBanco() { return "Banco Indusval S. A. - Voiter"; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return Texto(Modulo10(Num(t.NossoNumero, 8))); }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        return "30000" + Num(t.NossoNumero, 8) + Num(t.Cedente.CodigoEmpresaBanco, 8) + "0000";
    }

    static void FormatarBoleto(const TboTitulo& t, std::string& ag, std::string& nn, std::string& cart,
                               std::string& esp, std::string& uso) {
        ag = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(t.Cedente.CodigoCedente, 9) + "-" +
             t.Cedente.DigitoCodigoCedente;
        nn = Num(t.NossoNumero, 8);
        cart = Num(t.Carteira, 3);
        esp = "DM";
        UsoT(t, uso);
    }
};

}  // namespace

void RegistrarTboBanco653() { RegisterClass(ClasseDeBanco<TboBanco653>("TboBanco653")); }

}  // namespace boleto::bancos
