#pragma once
// What a slip's query of its immediate PIX charge gives back: the payment
// and the query's own copies of the identifiers and of the charge.
#include <string>

#include "boleto/QrCodePix.h"
#include "pix/SchemaCobranca.h"
#include "platform/rtl/DateTime.h"

namespace boleto {

// The payment of an immediate charge.
class TPagamentoPix {
public:
    std::string endToEndId;
    double Valor = 0;  // reais
    rtl::TDateTime DataHora = 0;
    pix::TCindraPIXStatusCobranca Status = pix::stcNENHUM;
    std::string Retorno;  // the whole charge as JSON
};

// The result of ConsultarCobrancaImediataTXId, owned by its receiver. Every
// object in it is its own: none belongs to the title or to the facade.
class TConsultaImediata {
public:
    TQrCodePIX QrCodePIX;
    pix::TCindraPIXCobCompleta CobCompleta;
    TPagamentoPix DadosPagamento;
    std::string ConsultaJson;  // the transaction id the location query answered
    std::string RetornoJson;   // the queried charge as JSON
};

}  // namespace boleto
