// Banco Rural: check digit over agency, contract and nosso número.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

struct TboBanco453 : ArquivosIndisponiveis<TboBanco453> {
    static constexpr std::string_view Codigo = "453";
    static std::string GetNomeBanco() { return "BANCO RURAL"; }

    static std::string Contrato(const TboTitulo& t) {
        return Num(Conta(t).TipoContrato, 2) + Num(Conta(t).NumeroContrato, 7) + Num(Conta(t).DigitoContrato, 1);
    }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        const int p =
            std::stoi(CalcularModulo10Ponderado(Num(Conta(t).CodigoAgencia, 4) + Contrato(t) + Num(t.NossoNumero, 7)));
        return Texto(p == 0 ? 0 : 10 - p);
    }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        return "0" + Num(Conta(t).CodigoAgencia, 3) + Contrato(t) + Num(t.NossoNumero, 7) +
               Num(CalcularDigitoNossoNumero(t), 1) + "000";
    }

    static void FormatarBoleto(const TboTitulo& t, std::string& ag, std::string& nn, std::string& cart,
                               std::string& esp, std::string& uso) {
        ag = Num(Conta(t).CodigoAgencia, 4) + " " + Num(Conta(t).TipoConta, 2) + "." + Num(Conta(t).NumeroConta, 7) +
             "-" + Conta(t).DigitoConta;
        nn = Num(t.NossoNumero, 7) + "-" + t.CalcularDigitoNossoNumero();
        cart = "CV";
        esp = "DM";
        uso = Num(Conta(t).UsoBanco, 10);
    }
};

}  // namespace

void RegistrarTboBanco453() { RegisterClass(ClasseDeBanco<TboBanco453>("TboBanco453")); }

}  // namespace boleto::bancos
