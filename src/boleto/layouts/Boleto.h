#pragma once
// TBoleto, the default slip layout: every bank but 104, 021 and 399 without
// registration. Its component names and boxes are the reference the other
// layouts differ from.
#include <span>
#include <string_view>

#include "boleto/layouts/RelatorioBoleto.h"

namespace boleto {

class TBoleto : public TRelatorioBoleto {
public:
    TBoleto();
};

// The logo images of one bank in the four parts of TBoleto; a part without one
// for the bank has nullptr.
struct LogoNasPartes {
    const char* banco;
    const char* compensacao;
    const char* recibo;
    const char* ficha;
    const char* entrega;
};
const LogoNasPartes* LogosDoBanco(std::string_view banco);
// Every row of the logo table.
std::span<const LogoNasPartes> TabelaDeLogos();

}  // namespace boleto
