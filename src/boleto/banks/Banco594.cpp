// ASA SCD.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

struct TboBanco594 : ArquivosIndisponiveis<TboBanco594> {
    static constexpr std::string_view Codigo = "594";
    static std::string GetNomeBanco() { return "ASA SCD."; }
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoDA(t); }
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) { return LivreFA(t); }

    static void FormatarBoleto(const TboTitulo& t, std::string& ag, std::string& nn, std::string& cart,
                               std::string& esp, std::string& uso) {
        TextosNossoNumero11(t, ag, nn, cart, esp, uso);
    }
};

}  // namespace

void RegistrarTboBanco594() { RegisterClass(ClasseDeBanco<TboBanco594>("TboBanco594")); }

}  // namespace boleto::bancos
