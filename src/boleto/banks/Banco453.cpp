// Banco Rural: check digit over agency, contract and nosso número.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Contrato supplies the same 10 characters to the check digit and to the free field, so a change
// to its widths affects both. File requests end in the base's exception.
struct TboBanco453 : ArquivosIndisponiveis<TboBanco453> {
    static constexpr std::string_view Codigo = "453";
    static std::string GetNomeBanco() { return "BANCO RURAL"; }

    static std::string Contrato(const TboTitulo& t) {
        return Num(Conta(t).TipoContrato, 2) + Num(Conta(t).NumeroContrato, 7) + Num(Conta(t).DigitoContrato, 1);
    }

    // Turns the weighted modulus-10 result p into its complement: 3 gives 7. Zero must stay 0,
    // because 10 - 0 would not fit the single character that Texto produces.
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        const int p =
            std::stoi(CalcularModulo10Ponderado(Num(Conta(t).CodigoAgencia, 4) + Contrato(t) + Num(t.NossoNumero, 7)));
        return Texto(p == 0 ? 0 : 10 - p);
    }

    // Here the agency keeps only its last 3 digits, although the check digit is taken over 4. The
    // widths are 1 + 3 + 10 + 7 + 1 + 3 = 25.
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        return "0" + Num(Conta(t).CodigoAgencia, 3) + Contrato(t) + Num(t.NossoNumero, 7) +
               Num(CalcularDigitoNossoNumero(t), 1) + "000";
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + " " + Num(Conta(t).TipoConta, 2) + "." +
                  Num(Conta(t).NumeroConta, 7) + "-" + Conta(t).DigitoConta;
        x.NN = Num(t.NossoNumero, 7) + "-" + t.CalcularDigitoNossoNumero();
        x.Cart = "CV";
        x.Esp = "DM";
        x.Uso = Num(Conta(t).UsoBanco, 10);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco453() { RegisterClass(ClasseDeBanco<TboBanco453>("TboBanco453")); }

}  // namespace boleto::bancos
