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
    cob.QR_IDLOCATION.clear();
    cob.QR_LOCATION.clear();
    // What would refuse the new charge refuses it before the old one is
    // touched: the slip keeps its charge, still payable, and its id.
    pix::TServicoPix::VerificarCobrancaVencimentoPix(cfg, cob);
    if (!EmissaoQrCode.TXID.empty()) {
        // The slip's old charge must be gone before a new one is made, or the
        // payer could pay both. Without a confirmed cancellation nothing
        // changes: the caller may retry, or clear the id on purpose.
        bool cancelada = false;
        try {
            cancelada = pix::TServicoPix::CancelarCobrancaVencimentoPix(cfg, cob);
        } catch (const std::exception&) {
            cancelada = false;
        }
        if (!cancelada) throw rtl::Exception(pix::TServicoPix::MensagemCancelamentoNaoConfirmado(EmissaoQrCode.TXID));
    }
    // From here the old charge is gone: its code leaves the slip, also when
    // the new charge fails.
    EmissaoQrCode.TXID.clear();
    Esvaziar(QRCodePix);
    Copiar(pix::TServicoPix::CriarCobrancaVencimentoPix(cfg, cob), QRCodePix);
    return QRCodePix;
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
    QRCodePix.QrCode.clear();
    EmissaoQrCode.TXID.clear();
    Copiar(pix::TServicoPix::CriarCobrancaImediataPix(cfg, cob), QRCodePix);
    return QRCodePix;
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
