// Itaú.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"
#include "boleto/cnab/Itau400.h"

namespace boleto::bancos {

namespace {

// Computes two separate Modulo10 digits, one for the title and one for agency with account, and
// places both in the free field. Remittance and return files go straight to the 400-position
// module.
struct TboBanco341 {
    static constexpr std::string_view Nome = "Banco Itaú S.A.";
    static std::string GetNomeBanco() { return std::string(Nome); }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        std::string base;
        base.reserve(20);
        // 4 + 5 + 3 + 8 = 20 digits, so the number's digit changes with the account and carteira
        // too.
        base.append(Num(Conta(t).CodigoAgencia, 4))
            .append(Num(Conta(t).NumeroConta, 5))
            .append(Num(t.Carteira, 3))
            .append(Num(t.NossoNumero, 8));
        return Texto(Modulo10(base));
    }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        const std::string agenciaConta = Num(Conta(t).CodigoAgencia, 4) + Num(Conta(t).NumeroConta, 5);
        std::string r;
        r.reserve(25);
        // 3 + 8 + 1, then 4 + 5 + 1, then three zeros: 25 positions.
        r.append(Num(t.Carteira, 3)).append(Num(t.NossoNumero, 8)).append(CalcularDigitoNossoNumero(t));
        // This digit covers only the nine digits of agency and account, which is why they are
        // joined beforehand.
        r.append(agenciaConta).push_back(Dig(Modulo10(agenciaConta)));
        r.append("000");
        return r;
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(t.Cedente.CodigoCedente, 5) + "-" +
                  t.Cedente.DigitoCodigoCedente;
        x.NN = Num(t.Carteira, 3) + "/" + Num(t.NossoNumero, 8) + "-" + t.CalcularDigitoNossoNumero();
        x.Cart = Num(t.Carteira, 3);
        x.Esp = "DM";
        UsoT(t, x.Uso);
        return x;
    }

    // Code and name passed to both file directions, so the two always present the same bank.
    static constexpr cnab::BancoDoArquivo Arquivos{"341", Nome};
    static bool GerarRemessa(TboCobranca& ACobranca, rtl::TStringList& Remessa) {
        // LayoutArquivo is not consulted here: a collection set to another layout still reaches
        // the 400-position writer.
        return cnab::itau400::GerarRemessa(Arquivos, ACobranca, Remessa);
    }
    static bool LerRetorno(TboCobranca& ACobranca, const rtl::TStringList& Retorno) {
        return cnab::itau400::LerRetorno(Arquivos, ACobranca, Retorno);
    }
};

}  // namespace

void RegistrarTboBanco341() { RegisterClass(ClasseDeBanco<TboBanco341>("TboBanco341")); }

}  // namespace boleto::bancos
