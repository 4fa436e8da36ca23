#include "pix/ServicoPix.h"

#include "pix/BRCode.h"
#include "pix/EndPoint.h"
#include "pix/ImplantacaoPix.h"
#include "pix/PixUtils.h"
#include "pix/SchemaJson.h"
#include "platform/rtl/Exceptions.h"

namespace pix {

namespace {

TCindraPixCDAmbienteLoc Ambiente(int valor) {
    switch (valor) {
        case 1: return ambProducao;
        case 2: return ambPreProducao;
        default: return ambTeste;
    }
}

// A component and its provider for one operation; the component goes first.
struct Par {
    TPixCDPSPItau psp;
    TPixCDLoc pixcd;
    bool configurado;
    explicit Par(const TConfiguracaoPix& c) : configurado(TServicoPix::ConfigurarPixItau(c, pixcd, psp)) {}
};

void Devedor(const TCobranca& c, TCindraPIXDevedor& devedor) {
    const std::string nome = Trim(c.CompradorNome);
    if (nome.empty()) return;
    devedor.nome = nome;
    const std::string digitos = OnlyNumbers(c.CompradorDocumento);
    if (digitos.empty()) throw rtl::Exception("Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ");
    (digitos.size() <= 11 ? devedor.cpf : devedor.cnpj) = digitos;
}

// The answered payload, or the dynamic payload of the answered location.
std::string Payload(TPixCDLoc& pixcd, const std::string& copiaECola, const std::string& location) {
    const std::string payload = Trim(copiaECola);
    return payload.empty() ? pixcd.GerarQRCodeDinamico(location, "", rtl::Currency()) : payload;
}

}  // namespace

bool TServicoPix::ConfigurarPixItau(const TConfiguracaoPix& c, TCindraPixCD& pixcd, TCindraPSPItau& psp) {
    pixcd.Recebedor().SetNome(c.RecebedorNome);
    pixcd.Recebedor().SetCEP(c.RecebedorCEP);
    pixcd.Recebedor().SetCidade(c.RecebedorCidade);
    pixcd.Recebedor().SetUF(c.RecebedorUF);
    const bool itau = c.CodigoBanco == 341;
    if (itau) {
        const TImplantacaoPix implantacao = ImplantacaoPix();
        psp.Hosts = implantacao.Hosts;
        if (!implantacao.ArquivoCA.empty()) psp.Http().SetCAFile(implantacao.ArquivoCA);
        pixcd.SetPSP(&psp);
        psp.SetChavePIX(c.ChavePIX);
        psp.SetClientID(c.ClientID);
        psp.SetClientSecret(c.ClientSecret);
        psp.SetArquivoChavePrivada(c.ArqChavePrivada);
        psp.SetArquivoCertificado(c.ArqCertificado);
    }
    pixcd.Ambiente = Ambiente(c.Ambiente);
    pixcd.TimeOut = c.TimeOut;
    return itau;
}

bool TServicoPix::ConfigurarPixLocItau(const TConfiguracaoPix& c, TPixCDLoc& pixcd, TPixCDPSPItau& psp) {
    // The location set-up is configured as the charge set-up.
    return ConfigurarPixItau(c, pixcd, psp);
}

TDadosQrCode TServicoPix::CriarCobrancaVencimentoPix(TConfiguracaoPix c, TCobranca cob) {
    Par par(c);
    if (!par.configurado) return {};
    auto& ep = par.psp.epCobV();
    auto& s = ep.CobVSolicitada;
    s.Clear();
    s.chave = par.psp.ChavePIX();
    s.calendario.dataDeVencimento = cob.Vencimento;
    s.calendario.validadeAposVencimento = cob.DiasPagarAposVenc;
    Devedor(cob, s.devedor);
    s.valor.original = ValorPix(cob.ValorOriginal);
    s.valor.multa = {cob.MultaModaliade, ValorPix(cob.MultaValorPerc)};
    s.valor.juros = {cob.JurosModaliade, ValorPix(cob.JurosValorPerc)};
    s.valor.desconto.modalidade = cob.DescontoModaliade;
    if (cob.DescontoModaliade == pdmValorFixo || cob.DescontoModaliade == pdmPercentual)
        s.valor.desconto.descontosDataFixa.push_back({cob.Vencimento, ValorPix(cob.DescontoValorPerc)});
    else
        s.valor.desconto.valorPerc = ValorPix(cob.DescontoValorPerc);

    const std::string txid = NovoTxId();
    if (!ep.CriarCobranca(txid)) return {};
    const auto& g = ep.CobVGerada;
    return {std::to_string(g.loc.id), g.loc.location, Payload(par.pixcd, g.pixCopiaECola, g.loc.location), txid};
}

bool TServicoPix::CancelarCobrancaVencimentoPix(TConfiguracaoPix c, TCobranca cob) {
    if (cob.QR_TXID.empty()) return true;
    Par par(c);
    if (!par.configurado) return false;
    auto& ep = par.psp.epCobV();
    ep.CobVRevisada.Clear();
    ep.CobVRevisada.status = stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
    return ep.RevisarCobranca(cob.QR_TXID);
}

TDadosQrCode TServicoPix::CriarCobrancaImediataPix(TConfiguracaoPix c, TCobranca cob) {
    Par par(c);
    if (!par.configurado) return {};
    auto& ep = par.psp.epCob();
    auto& s = ep.CobSolicitada;
    s.Clear();
    s.chave = par.psp.ChavePIX();
    s.calendario.expiracao = cob.TempoExpiracao;
    s.solicitacaoPagador.clear();
    Devedor(cob, s.devedor);
    s.valor.original = ValorPix(cob.ValorOriginal);
    s.valor.modalidadeAlteracao = cob.AlterarValor;

    TDadosQrCode resultado;
    if (!cob.QR_TXID.empty() && ep.ConsultarCobrancaImediata(cob.QR_TXID, 0) && ep.CobCompleta.status == stcATIVA)
        resultado = GerarQrCodeLocationPix(c, cob, par.pixcd);
    if (!resultado.QrCode.empty()) return resultado;

    const std::string txid = NovoTxId();
    if (!ep.CriarCobrancaImediata(txid)) return {};
    const auto& g = ep.CobGerada;
    return {std::to_string(g.loc.id), g.loc.location, Payload(par.pixcd, g.pixCopiaECola, g.loc.location), txid};
}

bool TServicoPix::ConsultarCobrancaImediataPix(TConfiguracaoPix c, TCobranca cob, TDadosPagamento& pagamento,
                                               TCindraPIXCobCompleta& cobCompleta) {
    if (cob.QR_TXID.empty()) return true;
    Par par(c);
    if (!par.configurado) return false;
    auto& ep = par.psp.epCob();
    const bool ok = ep.ConsultarCobrancaImediata(cob.QR_TXID, 0);
    const auto& completa = ep.CobCompleta;
    pagamento.Valor = 0;
    pagamento.endToEndId.clear();
    pagamento.Status = completa.status;
    pagamento.Retorno = completa.AsJSON();
    if (completa.status == stcCONCLUIDA && !completa.pix.empty()) {
        const auto& primeiro = completa.pix.front();
        pagamento.Valor = primeiro.valor.ToDouble();
        pagamento.endToEndId = primeiro.endToEndId;
        pagamento.DataHora = primeiro.horario;
    }
    cobCompleta = completa;
    return ok;
}

TDadosQrCode TServicoPix::CriarLocationPix(TConfiguracaoPix c, TCobranca) {
    Par par(c);
    if (!par.configurado) return {};
    auto& ep = par.psp.epLoc();
    ep.LocSolicitada.Clear();
    if (!ep.CriarLocation(NovoTxId())) return {};
    const auto& l = ep.LocCompleta;
    return {std::to_string(l.id), l.location, Payload(par.pixcd, ep.CopiaECola, l.location), l.txId};
}

TDadosQrCode TServicoPix::ConsultarLocationPix(TConfiguracaoPix c, TCobranca cob) {
    Par par(c);
    if (!par.configurado) return {};
    auto& ep = par.psp.epLoc();
    ep.LocSolicitada.Clear();
    if (!ep.ConsultarLocation(cob.QR_IDLOCATION)) return {};
    const auto& l = ep.LocCompleta;
    return {std::to_string(l.id), l.location, par.pixcd.GerarQRCodeDinamico(l.location, "", rtl::Currency()),
            l.txId};
}

TDadosQrCode TServicoPix::GerarQrCodeLocationPix(TConfiguracaoPix, TCobranca cob, TCindraPixCD& pixcd) {
    if (cob.QR_TXID.empty() || cob.QR_LOCATION.empty()) return {};
    TDadosQrCode r{cob.QR_IDLOCATION, cob.QR_LOCATION, "", cob.QR_TXID};
    try {
        r.QrCode = pixcd.GerarQRCodeDinamico(cob.QR_LOCATION, cob.QR_TXID, rtl::Currency());
    } catch (const std::exception&) {
        r.QrCode.clear();  // the identifiers stand without a payload
    }
    return r;
}

TDadosQrCode TServicoPix::GerarBRCodeDinamicoPix(TConfiguracaoPix c, TCobranca cob) {
    if (cob.QR_IDLOCATION.empty() || cob.QR_LOCATION.empty()) return {};
    TCindraPIXQRCodeDinamico qr;
    qr.NomeRecebedor = c.RecebedorNome;
    qr.CidadeRecebedor = c.RecebedorCidade;
    qr.CEPRecebedor = c.RecebedorCEP;
    qr.URL = cob.QR_LOCATION;
    qr.TxId = cob.QR_TXID;
    return {cob.QR_IDLOCATION, cob.QR_LOCATION, qr.AsString(), cob.QR_TXID};
}

}  // namespace pix
