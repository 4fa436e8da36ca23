// Banco Original: ABC do Brasil's rules.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/BancosPartilhados.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Takes digit, free field and slip texts from TboBanco246, and supplies its own code, name and
// file methods.
struct TboBanco212 : TboBanco246 {
    static constexpr std::string_view Codigo = "212";
    static std::string GetNomeBanco() { return " Banco Original S/A"; }
    // The inherited pair belongs to ArquivosIndisponiveis<TboBanco246>; naming TboBanco212 in both
    // methods ties them to this struct instead.
    static bool LerRetorno(TboCobranca& c, const rtl::TStringList& l) {
        return ArquivosIndisponiveis<TboBanco212>::LerRetorno(c, l);
    }
    static bool GerarRemessa(TboCobranca& c, rtl::TStringList& l) {
        return ArquivosIndisponiveis<TboBanco212>::GerarRemessa(c, l);
    }
};

}  // namespace

void RegistrarTboBanco212() { RegisterClass(ClasseDeBanco<TboBanco212>("TboBanco212")); }

}  // namespace boleto::bancos
