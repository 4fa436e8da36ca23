#pragma once
// The charge facade: the one door through which the boleto engine reaches
// PIX. Each operation gets everything in its records, creates its own
// component and provider, configures them for bank 341, works and frees them
// before it returns, also when an exception leaves it. Other banks get the
// empty results and nothing is sent.
//
// Unsuccessful requests come back as empty fields or false; configuration,
// authentication and payer errors are raised to the caller.
#include <functional>
#include <string>

#include "pix/PixCDLoc.h"
#include "pix/PixCDPSPItau.h"
#include "pix/SchemaCobranca.h"
#include "platform/rtl/DateTime.h"

namespace pix {

// Charges and locations are served by the same component and bank 341's
// provider, which carries the charge endpoints beside the location one.
using TCindraPixCD = TPixCDLoc;
using TCindraPSPItau = TPixCDPSPItau;

// The receiver's PIX configuration.
struct TConfiguracaoPix {
    std::string ChavePIX;
    std::string RecebedorNome;
    std::string RecebedorCEP;
    std::string RecebedorCidade;
    std::string RecebedorUF;
    int Ambiente = 0;  // 0 sandbox, 1 production, 2 pre-production
    int TimeOut = 0;   // milliseconds; 0 leaves the HTTP client's own
    double CodigoBanco = 0;
    std::string ClientID;
    std::string ClientSecret;
    std::string ArqChavePrivada;
    std::string ArqCertificado;
};

// The charge asked for, and the identifiers of one made before. The
// modality fields are the indices of the modality enumerations.
struct TCobranca {
    std::string CompradorDocumento;  // CPF or CNPJ; only its digits count
    std::string CompradorNome;       // blank: the charge has no payer
    rtl::TDateTime Vencimento = 0;
    int DiasPagarAposVenc = 0;
    double ValorOriginal = 0;
    int MultaModaliade = 0;
    double MultaValorPerc = 0;
    int JurosModaliade = 0;
    double JurosValorPerc = 0;
    int DescontoModaliade = 0;
    double DescontoValorPerc = 0;
    int TempoExpiracao = 0;  // seconds
    bool AlterarValor = false;
    // The caller's charge. One the caller holds no location of (QR_LOCATION
    // empty) is one whose creation was never confirmed.
    std::string QR_TXID;
    std::string QR_IDLOCATION;  // decimal text
    std::string QR_LOCATION;
};

// Told by a charge creation before each request that changes what its
// caller must keep, so that whatever becomes of the answer (a time-out, a
// body that cannot be read) the caller holds what its retry must read at
// the bank.
struct TAvisosCobrancaPix {
    // The caller's charge `txid` is about to be removed: from here on its
    // code may no longer be payable.
    std::function<void(const std::string& txid)> AntesDeRemover;
    // A charge is about to be created under `txid`: the caller's charge from
    // here on, unconfirmed until its answer is read.
    std::function<void(const std::string& txid)> AntesDeCriar;
};

// The result of a charge or location operation; all empty on failure.
struct TDadosQrCode {
    std::string idLocation;
    std::string Location;
    std::string QrCode;  // the copy-and-paste payload the QR image encodes
    std::string IdTX;
};

// The payment of an immediate charge.
struct TDadosPagamento {
    std::string endToEndId;
    double Valor = 0;  // reais
    rtl::TDateTime DataHora = 0;
    TCindraPIXStatusCobranca Status = stcNENHUM;
    std::string Retorno;  // the whole charge as JSON
};

class TServicoPix {
public:
    // True when bank 341 was configured (provider linked and given its key,
    // credentials and files); the receiver, environment and time-out are set
    // in every case.
    static bool ConfigurarPixItau(const TConfiguracaoPix& Configuracao, TCindraPixCD& PixCD, TCindraPSPItau& PSP);
    static bool ConfigurarPixLocItau(const TConfiguracaoPix& Configuracao, TPixCDLoc& PixCD, TPixCDPSPItau& PSP);

    // Everything that can refuse a new charge, checked without any request:
    // the configuration (key, state), the receiver's name and city, the
    // payer, the amounts, modalities and dates. The creations run them
    // before their first request; a caller that must do something first
    // (cancel the charge being replaced) runs them before that. Nothing is
    // checked for a bank that is not served.
    static void VerificarCobrancaVencimentoPix(TConfiguracaoPix Configuracao, TCobranca Cobranca);
    static void VerificarCobrancaImediataPix(TConfiguracaoPix Configuracao, TCobranca Cobranca);

    // The creations are safe to repeat. The caller's charge QR_TXID is read
    // at the bank first; nothing is made while it cannot be read ("Não foi
    // possível consultar ..."). One whose creation was never confirmed is
    // taken when it is active and charges the slip's amount to the slip's key
    // (and due date), and is created under that same id when the bank holds
    // none. Otherwise a new charge takes a new id, told to AntesDeCriar
    // before it is sent; an active old charge is removed first, and an
    // unconfirmed removal makes nothing ("Não foi possível cancelar ...").
    // A creation that fails after the old charge is gone is raised; a first
    // one gives the empty result.
    //
    // A due-date charge replaces a confirmed old one, active or not, except
    // a paid one, which raises.
    static TDadosQrCode CriarCobrancaVencimentoPix(TConfiguracaoPix Configuracao, TCobranca Cobranca,
                                                   const TAvisosCobrancaPix& Avisos = {});
    // Revises the due-date charge QR_TXID to removed by the receiver; true
    // without a request when QR_TXID is empty, and true when the bank holds
    // it removed already.
    static bool CancelarCobrancaVencimentoPix(TConfiguracaoPix Configuracao, TCobranca Cobranca);
    // An immediate charge reuses the active one of QR_TXID while it charges
    // the slip's amount to the slip's key, confirmed or not.
    static TDadosQrCode CriarCobrancaImediataPix(TConfiguracaoPix Configuracao, TCobranca Cobranca,
                                                 const TAvisosCobrancaPix& Avisos = {});
    // Queries the immediate charge QR_TXID into Pagamento and, by copy, into
    // CobCompleta, which the caller owns; true without a request when
    // QR_TXID is empty, leaving both untouched.
    static bool ConsultarCobrancaImediataPix(TConfiguracaoPix Configuracao, TCobranca Cobranca,
                                             TDadosPagamento& Pagamento, TCindraPIXCobCompleta& CobCompleta);
    static TDadosQrCode CriarLocationPix(TConfiguracaoPix Configuracao, TCobranca Cobranca);
    static TDadosQrCode ConsultarLocationPix(TConfiguracaoPix Configuracao, TCobranca Cobranca);
    // The dynamic payload of QR_LOCATION with QR_TXID by the given component.
    static TDadosQrCode GerarQrCodeLocationPix(TConfiguracaoPix Configuracao, TCobranca Cobranca, TCindraPixCD& PixCD);
    // The dynamic payload of QR_LOCATION with the configuration's receiver,
    // built without any request; the receiver's faults are raised.
    static TDadosQrCode GerarBRCodeDinamicoPix(TConfiguracaoPix Configuracao, TCobranca Cobranca);
};

}  // namespace pix
