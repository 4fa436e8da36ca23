// The fill of the default layout: slip texts, the bank's rewrite of them, the
// instruction lines, then each printed part in print order, with the
// branches some banks need.
#include "boleto/Titulo.h"
#include "boleto/layouts/Boleto.h"
#include "boleto/layouts/Componentes.h"
#include "boleto/layouts/Logotipos.h"
#include "boleto/layouts/PartesBoleto.h"
#include "boleto/layouts/Preenchimento.h"
#include "boleto/layouts/QrCode.h"
#include "platform/rtl/Format.h"

namespace boleto {

namespace {

using P = ParteDoBoleto;

class PreenchedorBoleto {
public:
    PreenchedorBoleto(TboTitulo& titulo, TBoleto& relatorio)
        : t_(titulo),
          r_(relatorio),
          conta_(titulo.Cedente.ContaBancaria),
          banco_(conta_.Banco.Codigo()),
          correspondente_(conta_.BancoCorrespondente),
          semRegistro341_(banco_ == "341" && titulo.CobrancaRegistrada == 0) {}

    void Preencher();

private:
    std::string N(const char* stem, P parte) const { return NomeNaParte(stem, parte); }
    report::Label& L(const char* stem, P parte) const { return r_.Rotulo(N(stem, parte)); }
    void Texto(const char* stem, P parte, std::string valor) const { L(stem, parte).Caption = std::move(valor); }

    void Cabecalho(P parte);
    void PassoDoLogo(P parte, report::Label& nome);
    void QrCodePix(P parte);
    std::string CodigoDoBanco(P parte) const;
    std::string LegendaLocalPagamento(const report::Label& nome) const;
    std::string NomeDoCedente(P parte) const;
    void EnderecoDoCedente(P parte);
    void Entrega();
    void Parte(P parte);
    void TituloDoRecibo();

    TboTitulo& t_;
    TBoleto& r_;
    const TboContaBancaria& conta_;
    const std::string banco_;
    const std::string& correspondente_;
    const bool semRegistro341_;
    TextosDoBoleto tx_;
    rtl::TStringList instrucoes_;
    QImage qr_;
};

void PreenchedorBoleto::Preencher() {
    ConferirNossoNumero(t_.NossoNumero);
    tx_ = TextosPadrao(t_);
    if (banco_ == "399") tx_.AgCod = t_.Cedente.CodigoCedente;
    FormatarTextos(t_, tx_);

    if (banco_ == "329") instrucoes_.AddStrings(t_.Instrucoes);
    if (t_.GeraObsevacaoPadraoVariaveis == 1) AdicionarObservacoesPadrao(t_, instrucoes_);
    if (banco_ != "329") instrucoes_.AddStrings(t_.Instrucoes);
    if (correspondente_ == "320") {
        instrucoes_.Add("Titulo cedido fiduciariamente, não pagar diretamente a " + t_.Cedente.RazaoSocial);
        instrucoes_.Add(t_.Cedente.RazaoSocial + " CNPJ: " + t_.Cedente.NumeroCPFCGC);
        instrucoes_.Add(boleto::EnderecoDoCedente(t_));
    }

    r_.Name = " Cobrança - " + t_.NumeroDocumento + "  " + conta_.Banco.Nome() + " - Sacado: " + t_.Sacado.Nome;

    r_.QRBandComprovanteEntrega().Visible = t_.ImprimeComprovanteEntrega == aSim;
    if (t_.ImprimeComprovanteEntrega == aSim) Entrega();
    Parte(P::Recibo);
    r_.QRFichaRegistro().Visible = t_.ImprimeFichaRegistro == tSim;
    if (t_.ImprimeFichaRegistro == tSim) Parte(P::Ficha);
    Parte(P::Compensacao);

    // The typeable line and the bars come last, each from a barcode of its own.
    r_.Rotulo("txtLinhaDigitavel3").Caption = t_.CodigoBarra()->LinhaDigitavel();
    r_.Imagem("imgCodigoBarras3").Picture = t_.CodigoBarra()->Imagem();
}

// Bank-name label, logo step, PIX QR image, payment-place caption and
// bank-code box, in this order.
void PreenchedorBoleto::Cabecalho(P parte) {
    report::Label& nome = L("txtNomeBanco", parte);
    nome.Caption = conta_.Banco.Nome();
    PassoDoLogo(parte, nome);
    if (parte != P::Entrega) QrCodePix(parte);
    Texto("lblLocalPagamento", parte, LegendaLocalPagamento(nome));
    Texto("txtCodigoBanco", parte, CodigoDoBanco(parte));
}

void PreenchedorBoleto::PassoDoLogo(P parte, report::Label& nome) {
    auto imagemDaParte = [parte](const LogoNasPartes& l) -> const char* {
        switch (parte) {
        case P::Entrega: return l.entrega;
        case P::Recibo: return l.recibo;
        case P::Ficha: return l.ficha;
        case P::Compensacao: return l.compensacao;
        }
        return nullptr;
    };
    for (const LogoNasPartes& l : TabelaDeLogos())
        if (const char* img = imagemDaParte(l)) r_.Imagem(img).Picture = QImage();

    if (const LogoNasPartes* logos = LogosDoBanco(banco_)) {
        const char* img = imagemDaParte(*logos);
        if (!img) return;  // no logo in this part (707 and 224 in the delivery receipt): the name stays
        report::Image& logo = r_.Imagem(img);
        logo.Picture = LogotipoDoBanco(banco_);
        // 399 and 356 stay behind the opaque name label, which keeps the name.
        if (banco_ == "399" || banco_ == "356") return;
        r_.BringToFront(logo);
        nome.Caption.clear();
    } else if (banco_ == "594") {
        nome.Caption = "ASA";
        nome.TextFont.Size = 19;
        nome.Top = Px(parte == P::Recibo ? 4 : parte == P::Ficha ? 1 : 5);
        r_.BringToFront(nome);
    } else {
        nome.TextFont.Size = banco_ == "004" ? 8 : 10;
    }
}

void PreenchedorBoleto::QrCodePix(P parte) {
    report::Image& img = r_.Imagem(N("ImgQRCode", parte));
    report::Memo& memo = r_.Memo(N("txtInstrucoes", parte));
    if (t_.EmissaoQrCode.Gerar == 1 && !t_.QRCodePix.QrCode.empty()) {
        if (qr_.isNull()) qr_ = PintarQrCode(t_.QRCodePix.QrCode);
        img.Picture = qr_;
        img.Visible = true;
        memo.Width = Px(368);
        memo.TextFont.Size = 6;
    } else {
        img.Visible = false;
        memo.Width = Px(502);
        memo.TextFont.Size = 7;
    }
}

std::string PreenchedorBoleto::CodigoDoBanco(P parte) const {
    if (banco_ == "237" && correspondente_ == "229") return "237-2";
    if (banco_ == "094") return parte == P::Entrega ? "094-9" : "094-1";
    if (banco_ == "237" && correspondente_ == "707") return "237-4";
    if (banco_ == "748") return "748-X";
    if (banco_ == "329") return "329-8";
    if (banco_ == "208") return "208-1";
    return conta_.Banco.Codigo() + "-" + conta_.Banco.Digito();
}

std::string PreenchedorBoleto::LegendaLocalPagamento(const report::Label& nome) const {
    if (banco_ == "341") return "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)";
    if (banco_ == "399") return "Local de Pagamento (Pagar preferencialmente em agência do HSBC)";
    if (banco_ == "409") return "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.";
    if (banco_ == "001" || banco_ == "329") return "Local de Pagamento";
    if (banco_ == "237" && (correspondente_ == "229" || correspondente_ == "707")) return "Local de Pagamento";
    return LocalPagamentoPreferencial(nome.Caption.empty() ? conta_.Banco.Nome() : nome.Caption);
}

std::string PreenchedorBoleto::NomeDoCedente(P parte) const {
    std::string nome = rtl::UpperCase(t_.Cedente.Nome);
    if (correspondente_ == "707") nome += " / BANCO DAYCOVAL S.A";
    if (parte != P::Entrega && correspondente_ == "637" && !t_.Cedente.NumeroCPFCGC.empty())
        nome += "      CNPJ: " + t_.Cedente.NumeroCPFCGC;
    return nome;
}

void PreenchedorBoleto::EnderecoDoCedente(P parte) {
    struct Posicoes { double nome, endereco, legenda, nomeSemEndereco, legendaSemEndereco; };
    const Posicoes p = parte == P::Recibo ? Posicoes{61, 74, 63, 71, 61}
                     : parte == P::Ficha  ? Posicoes{59, 72, 61, 68, 59}
                                          : Posicoes{63, 76, 65, 72, 61};
    report::Label& nome = L("txtNomeCedente", parte);
    report::Label& endereco = L("txtEnderecoCedente", parte);
    report::Label& legenda = L("lblNomeCedente", parte);
    endereco.Top = Px(p.endereco);
    if (!t_.Cedente.EnderecoCedente.empty()) {
        endereco.Caption = t_.Cedente.EnderecoCedente;
        endereco.Visible = true;
        nome.Top = Px(p.nome);
        nome.Left = Px(48);
        legenda.Top = Px(p.legenda);
    } else {
        endereco.Caption.clear();
        endereco.Visible = false;
        r_.SendToBack(endereco);
        nome.Top = Px(p.nomeSemEndereco);
        nome.Left = Px(8);
        legenda.Top = Px(p.legendaSemEndereco);
    }
}

void PreenchedorBoleto::Entrega() {
    const P e = P::Entrega;
    Cabecalho(e);
    Texto("txtLocalPagamento", e, banco_ == "409" ? t_.LocalPagamento : rtl::UpperCase(t_.LocalPagamento));
    Texto("txtDataVencimento", e, Data(t_.DataVencimento));
    Texto("txtNomeCedente", e, NomeDoCedente(e));
    Texto("txtAgenciaCodigoCedente", e, tx_.AgCod);
    Texto("txtNumeroDocumento", e, t_.NumeroDocumento);
    Texto("txtEspecieMoeda", e, banco_ == "399" ? "REAL" : "R$");
    Texto("txtValorDocumento", e, Valor(t_.ValorDocumento));
    Texto("txtNossoNumero", e, tx_.NN);
    Texto("txtSacadoNome", e, rtl::UpperCase(t_.Sacado.Nome));
    Texto("txtDataProcessamento", e, Data(rtl::Date()));
}

void PreenchedorBoleto::Parte(P parte) {
    Cabecalho(parte);
    report::Label& local = L("txtLocalPagamento", parte);
    local.Caption = banco_ == "409" ? t_.LocalPagamento : rtl::UpperCase(t_.LocalPagamento);
    local.TextFont.Size = banco_ == "001" ? 7 : 8;
    Texto("txtDataVencimento", parte, Data(t_.DataVencimento));
    Texto("txtNomeCedente", parte, NomeDoCedente(parte));
    EnderecoDoCedente(parte);
    Texto("txtAgenciaCodigoCedente", parte, tx_.AgCod);
    Texto("txtNumeroDocumento", parte, t_.NumeroDocumento);
    Texto("txtDataDocumento", parte, Data(t_.DataDocumento));
    Texto("txtCIP", parte, tx_.CIP);
    Texto("txtEspecieDocumento", parte, banco_ == "399" ? "PD" : tx_.Esp);
    Texto("txtAceite", parte, Aceite(t_.AceiteDocumento));
    Texto("txtDataProcessamento", parte, Data(rtl::Date()));
    Texto("txtNossoNumero", parte, tx_.NN);
    Texto("txtUsoBanco", parte, tx_.Uso);
    Texto("txtCarteira", parte, semRegistro341_                       ? std::string()
                                : banco_ == "033" && tx_.Cart == "101" ? std::string("RCR")
                                                                       : tx_.Cart);
    Texto("txtEspecieMoeda", parte, banco_ == "399" ? "REAL" : "R$");
    Texto("txtQuantidadeMoeda", parte, "");
    Texto("txtValorMoeda", parte, "");
    Texto("txtValorDocumento", parte, Valor(t_.ValorDocumento));
    r_.Memo(N("txtInstrucoes", parte)).Text = instrucoes_.Text();
    Texto("lblInstrucoes", parte,
          conta_.BoletoResponsabilidade == "S"
              ? "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                "Sacador/Avalista.)"
              : "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
    Texto("txtValorDescontoAbatimento", parte, semRegistro341_ ? std::string() : ValorPositivo(t_.DescontoAbatimento));
    Texto("txtValorCobrado", parte, semRegistro341_ ? std::string() : ValorPositivo(t_.ValorCobrado));
    Texto("txtValorMoraMultaB", parte, semRegistro341_ ? std::string() : ValorPositivo(t_.ValorOutrosCreditos));
    Texto("txtValorDescontoAbatimentoB", parte, "");
    Texto("txtValorMoraMulta", parte, "");
    if (semRegistro341_) {
        Texto("lblOutrasDeducoes", parte, "");
        Texto("lblOutrosAcrescimos", parte, "");
    }
    Texto("txtSacadoNome", parte, rtl::UpperCase(t_.Sacado.Nome));
    Texto("txtSacadoCPFCGC", parte, CPFCGCDoSacado(t_.Sacado));
    Texto("txtSacadoRuaNumeroComplemento", parte, RuaNumeroComplemento(t_.Sacado.Endereco));
    Texto("txtSacadoCEPBairroCidadeEstado", parte, CEPBairroCidadeEstado(t_.Sacado.Endereco));
    Texto("txtCodigoBaixa", parte, banco_ == "399" && t_.CobrancaRegistrada == 0 ? std::string() : tx_.NN);
    if (parte != P::Ficha) {
        const bool avalista = !t_.SacadoAvalista.Nome.empty();
        Texto("txtSacadoAvalistaNome", parte, avalista ? rtl::UpperCase(t_.SacadoAvalista.Nome) : std::string());
        Texto("txtSacadoAvalistaCPFCGC", parte, avalista ? CNPJDoAvalista(t_.SacadoAvalista) : std::string());
        if (!avalista) Texto("lblSacadoAvalista", parte, "");
    }
    if (parte == P::Recibo) TituloDoRecibo();
}

// The receipt shows the typeable line only when the assignor asks for it.
void PreenchedorBoleto::TituloDoRecibo() {
    report::Label& linha = r_.Rotulo("txtLinhaDigitavel");
    report::Label& pagador = r_.Rotulo("lblReciboPagador");
    report::Label& sacado = r_.Rotulo("lblReciboSacado");
    if (t_.Cedente.LinhaDigitavelRecibPagador == "1") {
        linha.Caption = t_.CodigoBarra()->LinhaDigitavel();
        r_.BringToFront(linha);
        pagador.Visible = true;
        pagador.Caption = "Recibo Pagador";
        sacado.Visible = false;
        r_.SendToBack(sacado);
    } else {
        linha.Caption.clear();
        linha.Visible = false;
        r_.SendToBack(linha);
        pagador.Visible = false;
        pagador.Caption.clear();
        sacado.Visible = true;
        r_.BringToFront(sacado);
    }
}

}  // namespace

void TboTitulo::PreencherBoleto(TBoleto& Relatorio) { PreenchedorBoleto(*this, Relatorio).Preencher(); }

}  // namespace boleto
