// The slip's PIX operations: the slip's settings become the facade's
// records, one facade operation runs, and its answer is copied into the
// slip's PIX result.
#include "boleto/Titulo.h"
#include "pix/ServicoPix.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace boleto {

namespace {

pix::TConfiguracaoPix Configuracao(const TEmissaoQrCode& e) {
    pix::TConfiguracaoPix c;
    c.ChavePIX = e.ChavePIX;
    c.RecebedorNome = e.RecebedorNome;
    c.RecebedorCEP = e.RecebedorCEP;
    c.RecebedorCidade = e.RecebedorCidade;
    c.RecebedorUF = e.RecebedorUF;
    c.Ambiente = e.Ambiente;
    c.TimeOut = e.TimeOut;
    c.CodigoBanco = e.CodigoBanco;
    c.ClientID = e.ClientID;
    c.ClientSecret = e.ClientSecret;
    c.ArqChavePrivada = e.ArqChavePrivada;
    c.ArqCertificado = e.ArqCertificado;
    return c;
}

pix::TCobranca Cobranca(const TEmissaoQrCode& e) {
    pix::TCobranca c;
    c.CompradorDocumento = e.CompradorDocumento;
    c.CompradorNome = e.CompradorNome;
    c.Vencimento = e.Vencimento;
    c.DiasPagarAposVenc = e.DiasPagarAposVenc;
    c.ValorOriginal = e.ValorOriginal;
    c.MultaModaliade = e.MultaModaliade;
    c.MultaValorPerc = e.MultaValorPerc;
    c.JurosModaliade = e.JurosModaliade;
    c.JurosValorPerc = e.JurosValorPerc;
    c.DescontoModaliade = e.DescontoModaliade;
    c.DescontoValorPerc = e.DescontoValorPerc;
    c.TempoExpiracao = e.TempoExpiracao;
    c.AlterarValor = e.AlterarValor;
    c.QR_TXID = e.TXID;
    c.QR_IDLOCATION = e.idLocation;
    c.QR_LOCATION = e.Location;
    return c;
}

void Copiar(const pix::TDadosQrCode& de, TQrCodePIX& para) {
    para.QrCode = de.QrCode;
    para.idLocation = de.idLocation;
    para.Location = de.Location;
    para.IdTX = de.IdTX;
}

void Esvaziar(TQrCodePIX& qr) { qr = TQrCodePIX(); }

// The facade's creation of a slip's charge.
using CriacaoPix = pix::TDadosQrCode (*)(pix::TConfiguracaoPix, pix::TCobranca, const pix::TAvisosCobrancaPix&);

// Runs a charge creation with the slip following each step as it is taken,
// so that whatever becomes of an answer the slip holds what a retry must
// read at the bank: its id and code change only when a charge is confirmed
// (or the old one is on its way out), and a code stays only while its
// charge may be paid.
TQrCodePIX& CobrancaPix(TEmissaoQrCode& e, TQrCodePIX& qr, CriacaoPix criar, const pix::TConfiguracaoPix& cfg,
                        const pix::TCobranca& cob) {
    bool criando = false;
    pix::TAvisosCobrancaPix avisos;
    avisos.AntesDeRemover = [&qr](const std::string&) { qr.QrCode.clear(); };
    avisos.AntesDeCriar = [&](const std::string& txid) {
        criando = true;
        // The slip's charge from here on, its creation unconfirmed: an id
        // without a location, in the settings and in the result alike.
        e.TXID = txid;
        e.idLocation.clear();
        e.Location.clear();
        Esvaziar(qr);
        qr.IdTX = txid;
    };
    const pix::TDadosQrCode r = criar(cfg, cob, avisos);
    if (!r.QrCode.empty()) {
        Copiar(r, qr);
        e.TXID.clear();  // the caller stores the new ids
    } else if (!criando) {
        Esvaziar(qr);  // a bank that serves no PIX charge
    }
    return qr;
}

// The stored location id read as a number with the current settings; an
// empty or non-numeric id raises the conversion error.
bool TemLocation(const TEmissaoQrCode& e) { return rtl::StrToFloat(e.idLocation) > 0; }

}  // namespace

TQrCodePIX& TboTitulo::GerarCobrancaPix() {
    if (EmissaoQrCode.Gerar != 1) {
        Esvaziar(QRCodePix);
        return QRCodePix;
    }
    const pix::TConfiguracaoPix cfg = Configuracao(EmissaoQrCode);
    pix::TCobranca cob = Cobranca(EmissaoQrCode);
    cob.TempoExpiracao = 0;
    cob.AlterarValor = false;
    // What would refuse the new charge refuses it before the old one is
    // touched: the slip keeps its charge, still payable, and its id.
    pix::TServicoPix::VerificarCobrancaVencimentoPix(cfg, cob);
    return CobrancaPix(EmissaoQrCode, QRCodePix, pix::TServicoPix::CriarCobrancaVencimentoPix, cfg, cob);
}

TQrCodePIX& TboTitulo::GerarCobrancaImediataPix() {
    if (EmissaoQrCode.Gerar != 1) {
        Esvaziar(QRCodePix);
        return QRCodePix;
    }
    // The old identifiers go with the charge, so that an active charge is reused.
    const pix::TConfiguracaoPix cfg = Configuracao(EmissaoQrCode);
    const pix::TCobranca cob = Cobranca(EmissaoQrCode);
    // A charge that would be refused leaves the slip as it is, old id included.
    pix::TServicoPix::VerificarCobrancaImediataPix(cfg, cob);
    return CobrancaPix(EmissaoQrCode, QRCodePix, pix::TServicoPix::CriarCobrancaImediataPix, cfg, cob);
}

TQrCodePIX& TboTitulo::GerarLocationPix() {
    if (EmissaoQrCode.Gerar != 1) {
        Esvaziar(QRCodePix);
        return QRCodePix;
    }
    const pix::TConfiguracaoPix cfg = Configuracao(EmissaoQrCode);
    const pix::TCobranca cob = Cobranca(EmissaoQrCode);
    QRCodePix.IdTX = EmissaoQrCode.TXID;
    if (!rtl::Trim(EmissaoQrCode.idLocation).empty()) {
        // A stored location: its payload is built here, without a request. A
        // payload that cannot be built leaves no earlier one behind.
        QRCodePix.QrCode.clear();
        const pix::TDadosQrCode r = pix::TServicoPix::GerarBRCodeDinamicoPix(cfg, cob);
        QRCodePix.QrCode = r.QrCode;
        QRCodePix.idLocation = r.idLocation;
        QRCodePix.Location = r.Location;
        if (!rtl::Trim(r.IdTX).empty()) QRCodePix.IdTX = r.IdTX;
    } else {
        EmissaoQrCode.TXID.clear();
        Copiar(pix::TServicoPix::CriarLocationPix(cfg, cob), QRCodePix);
    }
    return QRCodePix;
}

TQrCodePIX& TboTitulo::ConsultarLocation() {
    if (EmissaoQrCode.Gerar != 1) return QRCodePix;
    try {
        const pix::TConfiguracaoPix cfg = Configuracao(EmissaoQrCode);
        const pix::TCobranca cob = Cobranca(EmissaoQrCode);
        QRCodePix.QrCode.clear();
        if (TemLocation(EmissaoQrCode)) {
            EmissaoQrCode.TXID.clear();
            Copiar(pix::TServicoPix::ConsultarLocationPix(cfg, cob), QRCodePix);
        }
    } catch (const std::exception&) {
        // A query never raises: the result stands as it is.
    }
    return QRCodePix;
}

std::unique_ptr<TConsultaImediata> TboTitulo::ConsultarCobrancaImediataTXId() {
    auto consulta = std::make_unique<TConsultaImediata>();
    if (EmissaoQrCode.Gerar != 1) return consulta;
    try {
        const pix::TConfiguracaoPix cfg = Configuracao(EmissaoQrCode);
        pix::TCobranca cob = Cobranca(EmissaoQrCode);
        QRCodePix.QrCode.clear();
        if (TemLocation(EmissaoQrCode)) {
            EmissaoQrCode.TXID.clear();
            const pix::TDadosQrCode location = pix::TServicoPix::ConsultarLocationPix(cfg, cob);
            Copiar(location, QRCodePix);
            consulta->ConsultaJson = location.IdTX;
        }
        consulta->QrCodePIX = QRCodePix;
        if (!QRCodePix.IdTX.empty()) {
            cob.QR_TXID = QRCodePix.IdTX;
            EmissaoQrCode.TXID = QRCodePix.IdTX;
            pix::TDadosPagamento pagamento;
            pix::TServicoPix::ConsultarCobrancaImediataPix(cfg, cob, pagamento, consulta->CobCompleta);
            consulta->RetornoJson = consulta->CobCompleta.AsJSON();
            auto& p = consulta->DadosPagamento;
            p.endToEndId = pagamento.endToEndId;
            p.Valor = pagamento.Valor;
            p.DataHora = pagamento.DataHora;
            p.Status = pagamento.Status;
            p.Retorno = pagamento.Retorno;
        }
    } catch (const std::exception&) {
        // A query never raises: the result stands as it is.
    }
    return consulta;
}

}  // namespace boleto
