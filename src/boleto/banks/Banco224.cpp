// Banco Fibra.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

struct TboBanco224 : ArquivosIgnorados {
    static std::string GetNomeBanco() { return "BANCO FIBRA"; }
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoDA(t); }
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) { return LivreFA(t); }

    static void FormatarBoleto(const TboTitulo& t, std::string& ag, std::string& nn, std::string& cart,
                               std::string& esp, std::string& uso) {
        ag = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(t.Cedente.CodigoCedente, 9) + t.Cedente.DigitoCodigoCedente;
        nn = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(t.Carteira, 3) + "/" + Num(t.NossoNumero, 10) + "-" +
             t.CalcularDigitoNossoNumero();
        cart = Num(t.Carteira, 3);
        UsoR(t, uso);
        esp = "DM";
    }
};

}  // namespace

void RegistrarTboBanco224() { RegisterClass(ClasseDeBanco<TboBanco224>("TboBanco224")); }

}  // namespace boleto::bancos
