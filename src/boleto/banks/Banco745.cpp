// Citibank.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

struct TboBanco745 : ArquivosIndisponiveis<TboBanco745> {
    static constexpr std::string_view Codigo = "745";
    static std::string GetNomeBanco() { return "CITIBANK"; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        return CalcularModulo11Peso9(Num(t.NossoNumero, 11));
    }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        return "3" + Num(t.Carteira, 3) + Num(Aparado(t.Cedente.CodigoConvenio), 9) + Num(t.NossoNumero, 11) +
               CalcularDigitoNossoNumero(t);
    }

    static void FormatarBoleto(const TboTitulo& t, std::string& ag, std::string& nn, std::string& cart,
                               std::string& esp, std::string& uso) {
        ag = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(Aparado(t.Cedente.CodigoConvenio), 9);
        nn = Num(t.NossoNumero, 10) + "-" + t.CalcularDigitoNossoNumero();
        (void)cart;
        if (t.EspecieDocumento == edDuplicataMercantil)
            esp = "DM";
        else if (t.EspecieDocumento == edDuplicataMercantialIndicacao)
            esp = "DMI";
        UsoT(t, uso);
    }
};

}  // namespace

void RegistrarTboBanco745() { RegisterClass(ClasseDeBanco<TboBanco745>("TboBanco745")); }

}  // namespace boleto::bancos
