// Banco Indusval (Voiter).
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"
#include "boleto/cnab/Itau400.h"

namespace boleto::bancos {

namespace {

// Unlike a class built on a file-refusing base, this one supplies its own remittance and return
// operations, both forwarded to the itau400 code with the same bank description. Slip and barcode
// rules remain local.
struct TboBanco653 {
    static constexpr std::string_view Nome = "Banco Indusval S. A. - Voiter";
    static std::string GetNomeBanco() { return std::string(Nome); }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return Texto(Modulo10(Num(t.NossoNumero, 8))); }

    // 5 + 8 + 8 + 4 makes 25 positions. The second group is CodigoEmpresaBanco, not the
    // CodigoCedente shown on the slip, and the check digit is not included.
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        return "30000" + Num(t.NossoNumero, 8) + Num(t.Cedente.CodigoEmpresaBanco, 8) + "0000";
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(t.Cedente.CodigoCedente, 9) + "-" +
                  t.Cedente.DigitoCodigoCedente;
        x.NN = Num(t.NossoNumero, 8);
        x.Cart = Num(t.Carteira, 3);
        x.Esp = "DM";
        UsoT(t, x.Uso);
        return x;
    }

    // Must stay below Nome, which its initialiser reads; sharing that constant keeps GetNomeBanco
    // and the file description in step.
    static constexpr cnab::BancoDoArquivo Arquivos{"653", Nome};
    static bool GerarRemessa(TboCobranca& ACobranca, rtl::TStringList& Remessa) {
        return cnab::itau400::GerarRemessa(Arquivos, ACobranca, Remessa);
    }
    static bool LerRetorno(TboCobranca& ACobranca, const rtl::TStringList& Retorno) {
        return cnab::itau400::LerRetorno(Arquivos, ACobranca, Retorno);
    }
};

}  // namespace

void RegistrarTboBanco653() { RegisterClass(ClasseDeBanco<TboBanco653>("TboBanco653")); }

}  // namespace boleto::bancos
