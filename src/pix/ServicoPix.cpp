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
    if (digitos.empty())
        throw rtl::Exception("Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ");
    // The bank takes a CPF of 11 digits or a CNPJ of 14, each with its check
    // digits: anything else is refused here, before a request.
    if (digitos.size() == 11) {
        if (!ValidarCPF(digitos)) throw rtl::Exception("CPF do devedor inválido: " + digitos);
        devedor.cpf = digitos;
    } else if (digitos.size() == 14) {
        if (!ValidarCNPJ(digitos)) throw rtl::Exception("CNPJ do devedor inválido: " + digitos);
        devedor.cnpj = digitos;
    } else {
        throw rtl::Exception("Documento do devedor deve ser um CPF de 11 dígitos ou um CNPJ de 14: " + digitos);
    }
}

// The answered payload, or the dynamic payload of the answered location.
std::string Payload(TPixCDLoc& pixcd, const std::string& copiaECola, const std::string& location) {
    const std::string payload = Trim(copiaECola);
    return payload.empty() ? pixcd.GerarQRCodeDinamico(location, "", rtl::Currency()) : payload;
}

// An amount of the charge as the interface takes it: two decimals after at
// most ten digits, above zero for the charge's own amount, never negative.
void VerificarValor(double reais, const std::string& nome, bool positivo) {
    rtl::Currency valor;
    try {
        valor = ValorPix(reais);
    } catch (const std::exception&) {
        throw rtl::Exception(nome + " da cobrança PIX fora do limite do PIX");
    }
    const std::string texto = TextoValorPix(valor);
    if (positivo && (valor < rtl::Currency() || texto == "0.00"))
        throw rtl::Exception(nome + " da cobrança PIX deve ser maior que zero: " + texto);
    if (valor < rtl::Currency()) throw rtl::Exception(nome + " da cobrança PIX não pode ser negativo: " + texto);
    if (texto.size() > 13) throw rtl::Exception(nome + " da cobrança PIX excede o limite do PIX: " + texto);
}

void VerificarModalidade(int modalidade, int maior, const std::string& nome) {
    if (modalidade < 0 || modalidade > maior)
        throw rtl::Exception("Modalidade de " + nome + " da cobrança PIX inválida: " + std::to_string(modalidade));
}

// What the receiver and the payer of any charge must have: the charge's QR
// code may have to be built here from the answered location.
void VerificarPartes(Par& par, const TCobranca& cob) {
    par.pixcd.VerificarRecebedor();
    TCindraPIXDevedor devedor;
    Devedor(cob, devedor);
}

void VerificarVencimento(Par& par, const TCobranca& cob) {
    VerificarPartes(par, cob);
    VerificarValor(cob.ValorOriginal, "Valor original", true);
    VerificarModalidade(cob.MultaModaliade, pvmPercentual, "multa");
    VerificarValor(cob.MultaValorPerc, "Valor da multa", false);
    VerificarModalidade(cob.JurosModaliade, pjmPercentualAnoDiasUteis, "juros");
    VerificarValor(cob.JurosValorPerc, "Valor dos juros", false);
    VerificarModalidade(cob.DescontoModaliade, pdmPercentualAntecipacaoDiaUtil, "desconto");
    VerificarValor(cob.DescontoValorPerc, "Valor do desconto", false);
    if (cob.Vencimento < 1) throw rtl::Exception("Data de vencimento da cobrança PIX não informada");
    // The interface writes a day as "yyyy-mm-dd": a year of four digits.
    int ano, mes, dia;
    rtl::DecodeDate(cob.Vencimento, ano, mes, dia);
    if (ano > 9999)
        throw rtl::Exception("Data de vencimento da cobrança PIX fora do que o PIX aceita: " +
                             TextoDataPix(cob.Vencimento));
    if (cob.DiasPagarAposVenc < 0)
        throw rtl::Exception("Dias para pagar após o vencimento da cobrança PIX não podem ser negativos: " +
                             std::to_string(cob.DiasPagarAposVenc));
}

void VerificarImediata(Par& par, const TCobranca& cob) {
    VerificarPartes(par, cob);
    // A payer who may change the amount may be handed a charge of none.
    if (cob.AlterarValor) VerificarValor(cob.ValorOriginal, "Valor original", false);
    else VerificarValor(cob.ValorOriginal, "Valor original", true);
    if (cob.TempoExpiracao < 0)
        throw rtl::Exception("Tempo de expiração da cobrança PIX não pode ser negativo: " +
                             std::to_string(cob.TempoExpiracao));
}

std::string NenhumaNovaCobranca(const std::string& oQue, const std::string& txid) {
    return "Não foi possível " + oQue + " a cobrança PIX anterior (TXID " + txid +
           "); nenhuma nova cobrança foi criada";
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

void TServicoPix::VerificarCobrancaVencimentoPix(TConfiguracaoPix c, TCobranca cob) {
    Par par(c);
    if (par.configurado) VerificarVencimento(par, cob);
}

void TServicoPix::VerificarCobrancaImediataPix(TConfiguracaoPix c, TCobranca cob) {
    Par par(c);
    if (par.configurado) VerificarImediata(par, cob);
}

std::string TServicoPix::MensagemCancelamentoNaoConfirmado(const std::string& txid) {
    return NenhumaNovaCobranca("cancelar", txid);
}

TDadosQrCode TServicoPix::CriarCobrancaVencimentoPix(TConfiguracaoPix c, TCobranca cob) {
    Par par(c);
    if (!par.configurado) return {};
    VerificarVencimento(par, cob);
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
    else s.valor.desconto.valorPerc = ValorPix(cob.DescontoValorPerc);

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
    VerificarImediata(par, cob);
    auto& ep = par.psp.epCob();
    auto& s = ep.CobSolicitada;
    s.Clear();
    s.chave = par.psp.ChavePIX();
    s.calendario.expiracao = cob.TempoExpiracao;
    s.solicitacaoPagador.clear();
    Devedor(cob, s.devedor);
    s.valor.original = ValorPix(cob.ValorOriginal);
    s.valor.modalidadeAlteracao = cob.AlterarValor;

    // The slip's charge made before: reused while it is active and charges
    // what the slip charges now; an active one that charges another amount
    // or to another key is removed at the bank before a new one is made, so
    // that the payer never holds two payable codes of one slip.
    if (!cob.QR_TXID.empty()) {
        if (!ep.ConsultarCobrancaImediata(cob.QR_TXID, 0)) {
            // Only a charge the bank does not know is surely not payable.
            if (par.psp.Http().ResultCode != 404) throw rtl::Exception(NenhumaNovaCobranca("consultar", cob.QR_TXID));
        } else if (ep.CobCompleta.status == stcATIVA) {
            const TCindraPIXCobCompleta antiga = ep.CobCompleta;
            // Amounts compared as the interface carries them, in cents.
            if (TextoValorPix(antiga.valor.original) == TextoValorPix(s.valor.original) &&
                Trim(antiga.chave) == s.chave) {
                // Its own payload when the bank gave one, else its location's:
                // the same text at every print. A payload that cannot be
                // built is raised: a new charge would leave this one payable.
                const std::string location = !antiga.loc.location.empty() ? antiga.loc.location
                                             : !antiga.location.empty()   ? antiga.location
                                                                          : cob.QR_LOCATION;
                const std::string id = antiga.loc.id != 0 ? std::to_string(antiga.loc.id) : cob.QR_IDLOCATION;
                return {id, location, Payload(par.pixcd, antiga.pixCopiaECola, location), cob.QR_TXID};
            }
            ep.CobRevisada.Clear();
            ep.CobRevisada.status = stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
            if (!ep.RevisarCobrancaImediata(cob.QR_TXID))
                throw rtl::Exception(MensagemCancelamentoNaoConfirmado(cob.QR_TXID));
        }
    }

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
    par.pixcd.VerificarRecebedor();  // the payload goes with the location: refused before it is made
    auto& ep = par.psp.epLoc();
    ep.LocSolicitada.Clear();
    if (!ep.CriarLocation(NovoTxId())) return {};
    const auto& l = ep.LocCompleta;
    return {std::to_string(l.id), l.location, Payload(par.pixcd, ep.CopiaECola, l.location), l.txId};
}

TDadosQrCode TServicoPix::ConsultarLocationPix(TConfiguracaoPix c, TCobranca cob) {
    Par par(c);
    if (!par.configurado) return {};
    par.pixcd.VerificarRecebedor();
    auto& ep = par.psp.epLoc();
    ep.LocSolicitada.Clear();
    if (!ep.ConsultarLocation(cob.QR_IDLOCATION)) return {};
    const auto& l = ep.LocCompleta;
    return {std::to_string(l.id), l.location, par.pixcd.GerarQRCodeDinamico(l.location, "", rtl::Currency()), l.txId};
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
    // The receiver is checked as for every other operation (key, state,
    // name and city); what cannot be paid is raised, never handed back.
    Par par(c);
    const std::string payload = par.pixcd.GerarQRCodeDinamico(cob.QR_LOCATION, cob.QR_TXID, rtl::Currency());
    return {cob.QR_IDLOCATION, cob.QR_LOCATION, payload, cob.QR_TXID};
}

}  // namespace pix
