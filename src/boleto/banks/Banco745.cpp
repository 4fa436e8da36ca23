// Citibank.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// The free field and its check digit both take the nosso número at 11 digits. File requests throw
// through the base.
struct TboBanco745 : ArquivosIndisponiveis<TboBanco745> {
    static constexpr std::string_view Codigo = "745";
    static std::string GetNomeBanco() { return "CITIBANK"; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        return CalcularModulo11Peso9(Num(t.NossoNumero, 11));
    }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        // Trimming comes before padding because blanks would occupy positions: "12345  " becomes
        // "000012345" instead of "0012345  ". The total is 1 + 3 + 9 + 11 + 1 = 25.
        return "3" + Num(t.Carteira, 3) + Num(Aparado(t.Cedente.CodigoConvenio), 9) + Num(t.NossoNumero, 11) +
               CalcularDigitoNossoNumero(t);
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(Aparado(t.Cedente.CodigoConvenio), 9);
        x.NN = Num(t.NossoNumero, 10) + "-" + t.CalcularDigitoNossoNumero();
        // For any other document kind Esp keeps the value passed in, as Cart does throughout this
        // method.
        if (t.EspecieDocumento == edDuplicataMercantil) x.Esp = "DM";
        else if (t.EspecieDocumento == edDuplicataMercantialIndicacao) x.Esp = "DMI";
        UsoT(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco745() { RegisterClass(ClasseDeBanco<TboBanco745>("TboBanco745")); }

}  // namespace boleto::bancos
