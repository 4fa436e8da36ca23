/*
 * Declares rules as static members without state, so a derived bank replaces one by hiding it, not
 * by overriding.
 */
#pragma once
// ABC do Brasil's rules, which bank 212 shares.
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

// The base takes this struct as its argument, tying the inherited file methods to 246.
struct TboBanco246 : ArquivosIndisponiveis<TboBanco246> {
    static constexpr std::string_view Codigo = "246";
    static std::string GetNomeBanco();
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t);
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t);
    static void FormatarBoleto(const TboTitulo& t, std::string& ag, std::string& nn, std::string& cart,
                               std::string& esp, std::string& uso);
};

}  // namespace boleto::bancos
