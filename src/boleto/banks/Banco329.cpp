// QI SCD.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Composes the bank from shared helpers alone; DigitoDB and LivreFB also serve TboBanco274, so a
// change to either reaches both. Only the name is particular to this struct.
struct TboBanco329 : ArquivosIgnorados {
    static std::string GetNomeBanco() { return "QI SCD"; }
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return DigitoDB(t); }
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) { return LivreFB(t); }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) { return TextosNossoNumero11(t, x); }
};

}  // namespace

void RegistrarTboBanco329() { RegisterClass(ClasseDeBanco<TboBanco329>("TboBanco329")); }

}  // namespace boleto::bancos
