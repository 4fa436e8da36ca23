// Banco do Brasil: a 7-character agreement selects the 17-digit nosso número.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Turns a title into its check digit, free field and slip texts. The length of the agreement code
// steers all three: Numero hides the choice of width from the digit and the slip, while the free
// field tests it again because its layout changes too.
struct TboBanco001 : ArquivosIndisponiveis<TboBanco001> {
    static constexpr std::string_view Codigo = "001";
    static std::string GetNomeBanco() { return "Banco do Brasil SA"; }

    static bool Convenio7(const TboTitulo& t) { return Caracteres(t.Cedente.CodigoConvenio) == 7; }
    static std::string Numero(const TboTitulo& t) { return Num(t.NossoNumero, Convenio7(t) ? 17 : 11); }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return Texto(Modulo11(Numero(t))); }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        // Both layouts fill the 25 positions of the free field: 6 + 17 + 2 here, 11 + 4 + 8 + 2
        // below.
        if (Convenio7(t)) return "000000" + Num(t.NossoNumero, 17) + Num(t.Carteira, 2);
        return Num(t.NossoNumero, 11) + Num(Conta(t).CodigoAgencia, 4) + Num(t.Cedente.CodigoCedente, 8) +
               Num(t.Carteira, 2);
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "-" + Conta(t).DigitoAgencia + "/" +
                  Num(t.Cedente.CodigoCedente, 8) + "-" + t.Cedente.DigitoCodigoCedente;
        x.NN = Numero(t);
        // Any value other than 1 prints the number bare.
        if (Conta(t).ImprimirDigitoBoleto == 1) x.NN += "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 2);
        x.Esp = "DM";
        UsoT(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco001() { RegisterClass(ClasseDeBanco<TboBanco001>("TboBanco001")); }

}  // namespace boleto::bancos
