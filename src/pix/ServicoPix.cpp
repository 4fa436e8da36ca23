#include "pix/ServicoPix.h"

#include <cstdint>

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

// The two kinds of charge a slip carries; they differ in their endpoint and
// in what makes a charge the slip's.
enum class Tipo { Imediata, Vencimento };

// A charge as the bank holds it.
struct Guardada {
    TCindraPIXStatusCobranca status = stcNENHUM;
    rtl::Currency valor;
    std::string chave;
    rtl::TDateTime vencimento = 0;
    std::int64_t idLocation = 0;
    std::string location;
    std::string copiaECola;
};

bool Removida(TCindraPIXStatusCobranca status) {
    return status == stcREMOVIDA_PELO_USUARIO_RECEBEDOR || status == stcREMOVIDA_PELO_PSP;
}

// What the bank answered, as the reason of a failure.
std::string Motivo(const TCindraPIXProblema& p) {
    if (Trim(p.title).empty() && Trim(p.detail).empty()) return "sem resposta do banco";
    std::string motivo = "HTTP " + std::to_string(p.status);
    if (!Trim(p.title).empty()) motivo += " " + Trim(p.title);
    if (!Trim(p.detail).empty()) motivo += " - " + Trim(p.detail);
    for (const auto& v : p.violacoes) motivo += "; " + v.propriedade + ": " + v.razao;
    return motivo;
}

// One exchange whose outcome matters, once the token is in hand: a failure
// of the token reaches the caller as it is; whatever is raised after the
// request went out (an answer too large, not decompressed, not read) leaves
// the outcome unknown, told as false with its reason.
template <typename Pedido>
bool Trocar(Par& par, Pedido&& pedido, std::string& motivo) {
    par.psp.PrepararHTTP();
    try {
        return pedido();
    } catch (const std::exception& e) {
        motivo = e.what();
        return false;
    }
}

enum class Leitura { Achada, Desconhecida, Falhou };

// The charge `txid` as the bank holds it; Desconhecida when the bank answers
// that it holds none; Falhou when it could not be told.
Leitura Ler(Par& par, Tipo tipo, const std::string& txid, Guardada& g) {
    std::string motivo;
    const bool ok = Trocar(
        par,
        [&] {
            return tipo == Tipo::Imediata ? par.psp.epCob().ConsultarCobrancaImediata(txid, 0)
                                          : par.psp.epCobV().ConsultarCobranca(txid, 0);
        },
        motivo);
    if (!ok) return motivo.empty() && par.psp.Http().ResultCode == 404 ? Leitura::Desconhecida : Leitura::Falhou;
    if (tipo == Tipo::Imediata) {
        const auto& c = par.psp.epCob().CobCompleta;
        g = {c.status,       c.valor.original,
             Trim(c.chave),  0,
             c.loc.id,       !c.loc.location.empty() ? c.loc.location : c.location,
             c.pixCopiaECola};
    } else {
        const auto& c = par.psp.epCobV().CobVGerada;
        g = {c.status, c.valor.original, Trim(c.chave),  c.calendario.dataDeVencimento,
             c.loc.id, c.loc.location,   c.pixCopiaECola};
    }
    // A charge whose state cannot be told is not known to be unpayable.
    return g.status == stcNENHUM ? Leitura::Falhou : Leitura::Achada;
}

// Whether the charge the bank holds is the one the slip asks for: its amount
// (in cents, as the interface carries it), its key and, of a due-date
// charge, its due date.
bool DoTitulo(Par& par, Tipo tipo, const Guardada& g) {
    if (tipo == Tipo::Imediata) {
        const auto& s = par.psp.epCob().CobSolicitada;
        return TextoValorPix(g.valor) == TextoValorPix(s.valor.original) && g.chave == s.chave;
    }
    const auto& s = par.psp.epCobV().CobVSolicitada;
    return TextoValorPix(g.valor) == TextoValorPix(s.valor.original) && g.chave == s.chave &&
           TextoDataPix(g.vencimento) == TextoDataPix(s.calendario.dataDeVencimento);
}

// Removes the charge at the bank; true once the bank confirms it.
bool Remover(Par& par, Tipo tipo, const std::string& txid, const TAvisosCobrancaPix& avisos) {
    if (avisos.AntesDeRemover) avisos.AntesDeRemover(txid);
    std::string motivo;
    return Trocar(
        par,
        [&] {
            if (tipo == Tipo::Imediata) {
                auto& ep = par.psp.epCob();
                ep.CobRevisada.Clear();
                ep.CobRevisada.status = stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
                return ep.RevisarCobrancaImediata(txid);
            }
            auto& ep = par.psp.epCobV();
            ep.CobVRevisada.Clear();
            ep.CobVRevisada.status = stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
            return ep.RevisarCobranca(txid);
        },
        motivo);
}

// Creates the charge asked for in the endpoint's request under `txid`; on
// failure `motivo` says why.
bool Criar(Par& par, Tipo tipo, const std::string& txid, TDadosQrCode& r, std::string& motivo) {
    const bool ok = Trocar(
        par,
        [&] {
            return tipo == Tipo::Imediata ? par.psp.epCob().CriarCobrancaImediata(txid)
                                          : par.psp.epCobV().CriarCobranca(txid);
        },
        motivo);
    if (!ok) {
        motivo = motivo.empty() ? Motivo(tipo == Tipo::Imediata ? par.psp.epCob().Problema : par.psp.epCobV().Problema)
                                : "resposta ilegível do banco: " + motivo;
        return false;
    }
    if (tipo == Tipo::Imediata) {
        const auto& g = par.psp.epCob().CobGerada;
        r = {std::to_string(g.loc.id), g.loc.location, Payload(par.pixcd, g.pixCopiaECola, g.loc.location), txid};
    } else {
        const auto& g = par.psp.epCobV().CobVGerada;
        r = {std::to_string(g.loc.id), g.loc.location, Payload(par.pixcd, g.pixCopiaECola, g.loc.location), txid};
    }
    return true;
}

// The slip's charge, asked for in the endpoint's request, with every request
// safe to repeat. The caller's charge (QR_TXID) is read first. One whose
// creation was never confirmed (the caller holds no location of it) is taken
// when it is the slip's, and created under its own id when the bank holds
// none, so that a creation still on its way is refused as a repeat rather
// than made twice. An active immediate charge that is the slip's is reused;
// any other active charge is removed before a new one is made; a paid
// due-date charge is left alone and nothing is made. A new charge takes an
// id made here, told to the caller before the request goes out.
TDadosQrCode CobrancaDoTitulo(Par& par, Tipo tipo, const TCobranca& cob, const TAvisosCobrancaPix& avisos) {
    const std::string& anterior = cob.QR_TXID;
    std::string txid;
    if (!anterior.empty()) {
        const bool incerta = Trim(cob.QR_LOCATION).empty();
        Guardada g;
        switch (Ler(par, tipo, anterior, g)) {
        case Leitura::Falhou: throw rtl::Exception(NenhumaNovaCobranca("consultar", anterior));
        case Leitura::Desconhecida:
            if (incerta) txid = anterior;
            break;
        case Leitura::Achada:
            if (g.status == stcATIVA) {
                if ((incerta || tipo == Tipo::Imediata) && DoTitulo(par, tipo, g)) {
                    // Its own payload when the bank gave one, else its
                    // location's: the same text at every print. One that
                    // cannot be built is raised: a new charge would leave
                    // this one payable.
                    const std::string location = !g.location.empty() ? g.location : cob.QR_LOCATION;
                    const std::string id = g.idLocation != 0 ? std::to_string(g.idLocation) : cob.QR_IDLOCATION;
                    return {id, location, Payload(par.pixcd, g.copiaECola, location), anterior};
                }
                if (!Remover(par, tipo, anterior, avisos))
                    throw rtl::Exception(NenhumaNovaCobranca("cancelar", anterior));
            } else if (g.status == stcCONCLUIDA && tipo == Tipo::Vencimento) {
                // Paid: a new charge would have the payer pay twice.
                throw rtl::Exception(NenhumaNovaCobranca("cancelar", anterior));
            }
            break;
        }
    }
    const bool substituida = !anterior.empty() && txid.empty();
    if (txid.empty()) txid = NovoTxId();
    if (avisos.AntesDeCriar) avisos.AntesDeCriar(txid);
    TDadosQrCode r;
    std::string motivo;
    if (Criar(par, tipo, txid, r, motivo)) return r;
    // The caller's charge is gone: a failure now must not pass for nothing.
    if (substituida)
        throw rtl::Exception("A cobrança PIX anterior (TXID " + anterior +
                             ") não é mais pagável, e o banco não confirmou a nova cobrança (TXID " + txid +
                             "): " + motivo);
    return {};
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

TDadosQrCode TServicoPix::CriarCobrancaVencimentoPix(TConfiguracaoPix c, TCobranca cob,
                                                     const TAvisosCobrancaPix& avisos) {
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
    return CobrancaDoTitulo(par, Tipo::Vencimento, cob, avisos);
}

bool TServicoPix::CancelarCobrancaVencimentoPix(TConfiguracaoPix c, TCobranca cob) {
    if (cob.QR_TXID.empty()) return true;
    Par par(c);
    if (!par.configurado) return false;
    // Read first: a charge the bank already removed is cancelled, also when
    // the answer to an earlier removal was lost.
    Guardada g;
    if (Ler(par, Tipo::Vencimento, cob.QR_TXID, g) != Leitura::Achada) return false;
    if (Removida(g.status)) return true;
    return g.status == stcATIVA && Remover(par, Tipo::Vencimento, cob.QR_TXID, {});
}

TDadosQrCode TServicoPix::CriarCobrancaImediataPix(TConfiguracaoPix c, TCobranca cob,
                                                   const TAvisosCobrancaPix& avisos) {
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
    // The slip's charge made before is reused while it is active and charges
    // what the slip charges now; one that does not is removed before a new
    // one is made, so that the payer never holds two payable codes of a slip.
    return CobrancaDoTitulo(par, Tipo::Imediata, cob, avisos);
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
