// Banco do Nordeste.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Works out the digit, free field and slip texts around a nosso número of 7 positions. The digit
// is taken over that same width, so changing it in one method alone would part the number from its
// digit.
struct TboBanco004 : ArquivosIndisponiveis<TboBanco004> {
    static constexpr std::string_view Codigo = "004";
    static std::string GetNomeBanco() { return "BANCO DO NORDESTE"; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return Texto(Modulo11(Num(t.NossoNumero, 7))); }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        // 4 + 7 + 1 + 7 + 1 + 2 + 3 = 25, as long as the check digit is a single character.
        return Num(Conta(t).CodigoAgencia, 4) + Num(Conta(t).NumeroConta, 7) + Num(Conta(t).DigitoConta, 1) +
               Num(t.NossoNumero, 7) + Num(CalcularDigitoNossoNumero(t), 1) + Num(t.Carteira, 2) + "000";
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "-" + Conta(t).DigitoAgencia + "/" +
                  Num(t.Cedente.CodigoCedente, 7) + "-" + t.Cedente.DigitoCodigoCedente;
        x.NN = Num(t.NossoNumero, 7) + "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 2);
        x.Esp = "DM";
        UsoT(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco004() { RegisterClass(ClasseDeBanco<TboBanco004>("TboBanco004")); }

}  // namespace boleto::bancos
