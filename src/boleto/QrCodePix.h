#pragma once
// PIX settings and PIX result of one slip.
#include <string>

#include "platform/rtl/DateTime.h"

namespace boleto {

// Everything a slip's PIX charge needs; zero, false or empty when created.
class TEmissaoQrCode {
public:
    int Gerar = 0;  // 1: the slip carries a PIX charge
    std::string ChavePIX;
    std::string RecebedorNome, RecebedorCEP, RecebedorCidade, RecebedorUF;
    int Ambiente = 0;  // 0 sandbox, 1 production, 2 pre-production
    int TimeOut = 0;   // milliseconds, 0 = the HTTP client's own
    double CodigoBanco = 0;
    std::string ClientID, ClientSecret;
    std::string ArqChavePrivada, ArqCertificado;
    std::string CompradorDocumento, CompradorNome;
    rtl::TDateTime Vencimento = 0;
    int DiasPagarAposVenc = 0;
    double ValorOriginal = 0;
    double ValorAbatimento = 0;
    int MultaModaliade = 0;
    double MultaValorPerc = 0;
    int JurosModaliade = 0;
    double JurosValorPerc = 0;
    int DescontoModaliade = 0;
    double DescontoValorPerc = 0;
    int TempoExpiracao = 0;  // seconds an immediate charge stays valid
    bool AlterarValor = false;
    std::string TXID;
    std::string idLocation;  // decimal text
    std::string Location;
};

// Identifiers and QR payload of the charge or location last made or queried.
class TQrCodePIX {
public:
    std::string idLocation;
    std::string Location;
    std::string QrCode;
    std::string IdTX;
};

}  // namespace boleto
