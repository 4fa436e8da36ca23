/*
 * Declares stateless static rules that a derived bank keeps or hides one by one.
 */
#pragma once
// Banco BMP's rules, which banks 133, 208 and 457 share.
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

// ArquivosIgnorados is not tied to a bank, so derived banks need no file methods of their own.
struct TboBanco274 : ArquivosIgnorados {
    static std::string GetNomeBanco();
    static std::string CalcularDigitoNossoNumero(const TboTitulo& t);
    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t);
    static void FormatarBoleto(const TboTitulo& t, std::string& ag, std::string& nn, std::string& cart,
                               std::string& esp, std::string& uso);
};

}  // namespace boleto::bancos
