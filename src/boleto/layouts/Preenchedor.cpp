/*
 * Fills a slip report with the data of one title, following the layout's rules and the special
 * cases of single banks. Preencher prepares the texts and instruction lines that the parts share,
 * then gives PreencherPartes one callback for the delivery receipt and one for the other parts.
 * Both callbacks start with Cabecalho, whose steps depend on each other through the bank-name
 * label. The QR picture and the note that the barcode was read are kept in the object, so that
 * work done for one part serves the next.
 */
#include "boleto/layouts/Preenchedor.h"

#include "boleto/layouts/Boleto.h"
#include "boleto/layouts/Componentes.h"
#include "boleto/layouts/Logotipos.h"
#include "boleto/layouts/QrCode.h"
#include "platform/rtl/Format.h"

namespace boleto {

// `ramo_` is the bank code for the special cases and stays empty when the layout wants none, so
// tests on it then fail while tests on `banco_` still hold. Some members are computed from others,
// and C++ initialises in the order of declaration: the header must declare conta_, banco_, ramo_
// and semRegistro341_ in that order.
PreenchedorBoleto::PreenchedorBoleto(TboTitulo& titulo, TRelatorioBoleto& relatorio,
                                     const RegrasDoPreenchimento& regras)
    : t_(titulo),
      r_(relatorio),
      regras_(regras),
      conta_(titulo.Cedente.ContaBancaria),
      banco_(conta_.Banco.Codigo()),
      ramo_(regras.ramosPorBanco ? banco_ : std::string()),
      correspondente_(conta_.BancoCorrespondente),
      semRegistro341_(ramo_ == "341" && titulo.CobrancaRegistrada == 0) {}

void PreenchedorBoleto::Preencher() {
    ConferirNossoNumero(t_.NossoNumero);
    tx_ = TextosPadrao(t_);
    // Has to stand between its neighbours: TextosPadrao would overwrite it, and FormatarTextos
    // must receive the replaced text.
    if (ramo_ == "399") tx_.AgCod = t_.Cedente.CodigoCedente;
    FormatarTextos(t_, tx_);

    // Bank 329 prints the title's own instructions before the standard remarks, the other banks
    // after them. Lines are only added to the list, so Preencher is to be called once per object.
    if (ramo_ == "329") instrucoes_.AddStrings(t_.Instrucoes);
    if (t_.GeraObsevacaoPadraoVariaveis == 1) AdicionarObservacoesPadrao(t_, instrucoes_);
    if (ramo_ != "329") instrucoes_.AddStrings(t_.Instrucoes);
    if (regras_.linhasFiduciarias && correspondente_ == "320") {
        instrucoes_.Add("Titulo cedido fiduciariamente, não pagar diretamente a " + t_.Cedente.RazaoSocial);
        instrucoes_.Add(t_.Cedente.RazaoSocial + " CNPJ: " + t_.Cedente.NumeroCPFCGC);
        // The qualifier is needed: the member function of the same name would otherwise hide the
        // free one.
        instrucoes_.Add(boleto::EnderecoDoCedente(t_));
    }

    r_.Name = " Cobrança - " + t_.NumeroDocumento + "  " + conta_.Banco.Nome() + " - Sacado: " + t_.Sacado.Nome;

    // The callbacks read tx_ and instrucoes_, so both must be complete by now.
    PreencherPartes(
        r_, t_, [this] { Entrega(); }, [this](P parte) { Parte(parte); });
}

// Bank-name label, logo step, PIX QR image, payment-place caption and
// bank-code box, in this order.
void PreenchedorBoleto::Cabecalho(P parte) {
    // With a fixed logo the name label, the QR picture and the payment-place caption all keep what
    // the design gave them; only the bank code below is still set.
    if (regras_.logo != RegrasDoPreenchimento::Logo::Fixo) {
        report::Label& nome = L("txtNomeBanco", parte);
        nome.Caption = conta_.Banco.Nome();
        if (regras_.logo == RegrasDoPreenchimento::Logo::PorBanco) PassoDoLogo(parte, nome);
        else LogoDaCaixa(parte, nome);
        if (parte != P::Entrega && regras_.qrPix) QrCodePix(parte);
        // Must follow the logo step, because the caption is built from what that step left in the
        // name label.
        if (regras_.legendaLocal != RegrasDoPreenchimento::LegendaLocal::DoDesenho)
            Texto("lblLocalPagamento", parte, LegendaLocalPagamento(nome));
    }
    Texto("txtCodigoBanco", parte, CodigoDoBanco(parte));
}

namespace {

// Null means that the bank has no logo in this part.
const char* ImagemNaParte(const LogoNasPartes& l, ParteDoBoleto parte) {
    switch (parte) {
    case ParteDoBoleto::Entrega: return l.entrega;
    case ParteDoBoleto::Recibo: return l.recibo;
    case ParteDoBoleto::Ficha: return l.ficha;
    case ParteDoBoleto::Compensacao: return l.compensacao;
    }
    return nullptr;
}

}  // namespace

// Empties the logo pictures of all banks in this part before one is filled, so that no other
// bank's logo remains. The name label is the fallback when no logo is shown.
void PreenchedorBoleto::PassoDoLogo(P parte, report::Label& nome) {
    for (const LogoNasPartes& l : TabelaDeLogos())
        if (const char* img = ImagemNaParte(l, parte)) r_.Imagem(img).Picture = QImage();

    if (const LogoNasPartes* logos = LogosDoBanco(banco_)) {
        const char* img = ImagemNaParte(*logos, parte);
        if (!img) return;  // no logo in this part (707 and 224 in the delivery receipt): the name stays
        report::Image& logo = r_.Imagem(img);
        logo.Picture = LogotipoDoBanco(banco_);
        // 399 and 356 stay behind the opaque name label, which keeps the name.
        if (banco_ == "399" || banco_ == "356") return;
        // Logo and name share one place, so one gives way. The empty caption also makes
        // LegendaLocalPagamento take the name from the account.
        r_.BringToFront(logo);
        nome.Caption.clear();
    } else if (banco_ == "594") {
        nome.Caption = "ASA";
        nome.TextFont.Size = 19;
        // The larger letters need a top of their own in each part: 4 in the receipt, 1 in the
        // registration copy, 5 in the other two.
        nome.Top = Px(parte == P::Recibo ? 4 : parte == P::Ficha ? 1 : 5);
        r_.BringToFront(nome);
    } else {
        nome.TextFont.Size = banco_ == "004" ? 8 : 10;
    }
}

// One logo per part, in front of the bank-name label; it shows only bank 104.
void PreenchedorBoleto::LogoDaCaixa(P parte, report::Label& nome) {
    report::Image& logo = r_.Imagem(N("imgNomeBanco", parte));
    logo.Picture = QImage();
    // Tests banco_ and not ramo_, so the logo appears even in a layout without special cases by
    // bank.
    if (banco_ == "104") {
        logo.Picture = LogotipoDoBanco(banco_);
        nome.Caption.clear();
    } else {
        nome.TextFont.Size = 10;
    }
}

void PreenchedorBoleto::QrCodePix(P parte) {
    report::Image& img = r_.Imagem(N("ImgQRCode", parte));
    report::Memo& memo = r_.Memo(N("txtInstrucoes", parte));
    if (t_.EmissaoQrCode.Gerar == 1 && !t_.QRCodePix.QrCode.empty()) {
        // Painted for the first part that needs it and reused for the others.
        if (qr_.isNull()) qr_ = PintarQrCode(t_.QRCodePix.QrCode);
        img.Picture = qr_;
        img.Visible = true;
        // In the shared boxes the memo starts at 8 and the QR picture at 381: a width of 368 ends
        // at 376, just short of it, where the full 502 would run beneath it.
        memo.Width = Px(368);
        memo.TextFont.Size = 6;
    } else {
        // Width and letter size are set in this case too, so the result does not depend on what
        // the report held before.
        img.Visible = false;
        memo.Width = Px(502);
        memo.TextFont.Size = 7;
    }
}

// The fixed codes take the place of the account's own digit; for bank 237 the correspondent
// decides, giving 237-2 with 229 and 237-4 with 707. Where ramo_ is empty the account's code and
// digit are printed for all banks.
std::string PreenchedorBoleto::CodigoDoBanco(P parte) const {
    if (ramo_ == "237" && correspondente_ == "229") return "237-2";
    if (ramo_ == "094") return parte == P::Entrega ? "094-9" : "094-1";
    if (ramo_ == "237" && correspondente_ == "707") return "237-4";
    if (ramo_ == "748") return "748-X";
    if (ramo_ == "329") return "329-8";
    if (ramo_ == "208") return "208-1";
    return conta_.Banco.Codigo() + "-" + conta_.Banco.Digito();
}

std::string PreenchedorBoleto::LegendaLocalPagamento(const report::Label& nome) const {
    if (regras_.legendaLocal == RegrasDoPreenchimento::LegendaLocal::Simples) return "Local de Pagamento";
    if (ramo_ == "341") return "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)";
    if (ramo_ == "399") return "Local de Pagamento (Pagar preferencialmente em agência do HSBC)";
    if (ramo_ == "409") return "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.";
    if (ramo_ == "001" || ramo_ == "329") return "Local de Pagamento";
    if (ramo_ == "237" && (correspondente_ == "229" || correspondente_ == "707")) return "Local de Pagamento";
    // An empty caption means that a logo replaced the name, so the account's bank name is used.
    // For bank 594 the label holds "ASA", and that goes into the text.
    return LocalPagamentoPreferencial(nome.Caption.empty() ? conta_.Banco.Nome() : nome.Caption);
}

std::string PreenchedorBoleto::LegendaInstrucoes(P parte) const {
    const bool avalista = conta_.BoletoResponsabilidade == "S";
    if (!regras_.legendasCaixa) return LegendaInstrucoesPadrao(avalista);
    if (!avalista) return "Instruções (Texto de Responsabilidade do Beneficiário)";
    return parte == P::Ficha ? "Instruções (Texto de Responsabilidade do Sacador/Avalista.)"
                             : "Instruções (Texto de Responsabilidade do Sacador/Avalista)";
}

std::string PreenchedorBoleto::NomeDoCedente(P parte) const {
    std::string nome = rtl::UpperCase(t_.Cedente.Nome);
    // Such a layout shows the additions below in the registration copy alone.
    if (regras_.cedenteSoNaFicha && parte != P::Ficha) return nome;
    if (correspondente_ == "707") nome += " / BANCO DAYCOVAL S.A";
    // The number is left out when it is empty, so no bare "CNPJ:" is printed.
    if (parte != P::Entrega && correspondente_ == "637" && !t_.Cedente.NumeroCPFCGC.empty())
        nome += "      CNPJ: " + t_.Cedente.NumeroCPFCGC;
    return nome;
}

void PreenchedorBoleto::EnderecoDoCedente(P parte) {
    struct Posicoes {
        double nome, endereco, legenda, nomeSemEndereco, legendaSemEndereco;
    };
    // In the compensation part with an address, the caption is at 65, the name beside it at 63 and
    // the address below at 76. Without one the caption rises to 61 and the name goes under it, at
    // 72 and further left.
    const Posicoes p = parte == P::Recibo  ? Posicoes{61, 74, 63, 71, 61}
                       : parte == P::Ficha ? Posicoes{59, 72, 61, 68, 59}
                                           : Posicoes{63, 76, 65, 72, 61};
    report::Label& nome = L("txtNomeCedente", parte);
    report::Label& endereco = L("txtEnderecoCedente", parte);
    report::Label& legenda = L("lblNomeCedente", parte);
    endereco.Top = Px(p.endereco);
    // The layout can suppress the address in the compensation part even when the title has one.
    const bool semEndereco = regras_.compensacaoSemEndereco && parte == P::Compensacao;
    if (!t_.Cedente.EnderecoCedente.empty() && !semEndereco) {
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

std::string PreenchedorBoleto::LocalPagamento() const {
    // Bank 409 prints the text in the letter case it was given.
    return ramo_ == "409" ? t_.LocalPagamento : rtl::UpperCase(t_.LocalPagamento);
}

void PreenchedorBoleto::Entrega() {
    Cabecalho(P::Entrega);
    PreencherEntrega(r_, t_, tx_, LocalPagamento(), NomeDoCedente(P::Entrega), ramo_ == "399" ? "REAL" : "R$");
}

void PreenchedorBoleto::Parte(P parte) {
    Cabecalho(parte);
    report::Label& local = L("txtLocalPagamento", parte);
    local.Caption = LocalPagamento();
    // A layout without special cases by bank keeps the size of its design.
    if (regras_.ramosPorBanco) local.TextFont.Size = banco_ == "001" ? 7 : 8;
    Texto("txtDataVencimento", parte, Data(t_.DataVencimento));
    Texto("txtNomeCedente", parte, NomeDoCedente(parte));
    EnderecoDoCedente(parte);
    Texto("txtAgenciaCodigoCedente", parte, tx_.AgCod);
    Texto("txtNumeroDocumento", parte, t_.NumeroDocumento);
    Texto("txtDataDocumento", parte, Data(t_.DataDocumento));
    // Not every layout has to have the CIP box, so it is looked for first.
    if (r_.Existe(N("txtCIP", parte))) Texto("txtCIP", parte, tx_.CIP);
    Texto("txtEspecieDocumento", parte, ramo_ == "399" ? "PD" : tx_.Esp);
    Texto("txtAceite", parte, Aceite(t_.AceiteDocumento));
    Texto("txtDataProcessamento", parte, Data(rtl::Date()));
    Texto("txtNossoNumero", parte, tx_.NN);
    Texto("txtUsoBanco", parte, tx_.Uso);
    // An unregistered title of bank 341 shows no portfolio, and portfolio 101 of bank 033 is
    // printed as "RCR".
    Texto("txtCarteira", parte,
          semRegistro341_                       ? std::string()
          : ramo_ == "033" && tx_.Cart == "101" ? std::string("RCR")
                                                : tx_.Cart);
    Texto("txtEspecieMoeda", parte, ramo_ == "399" ? "REAL" : "R$");
    Texto("txtQuantidadeMoeda", parte, "");
    Texto("txtValorMoeda", parte, "");
    Texto("txtValorDocumento", parte, Valor(t_.ValorDocumento));
    r_.Memo(N("txtInstrucoes", parte)).Text = instrucoes_.Text();
    Texto("lblInstrucoes", parte, LegendaInstrucoes(parte));
    // Here two captions are blanked along with the amounts, and PreencherValores is not called at
    // all.
    if (semRegistro341_) {
        for (const char* stem : {"txtValorDescontoAbatimento", "txtValorCobrado", "txtValorMoraMultaB",
                                 "lblOutrasDeducoes", "lblOutrosAcrescimos"})
            Texto(stem, parte, "");
    } else {
        PreencherValores(r_, parte, t_);
    }
    // Blank whichever branch ran, so they are cleared after it.
    Texto("txtValorDescontoAbatimentoB", parte, "");
    Texto("txtValorMoraMulta", parte, "");
    PreencherPagador(r_, parte, t_);
    Texto("txtCodigoBaixa", parte, ramo_ == "399" && t_.CobrancaRegistrada == 0 ? std::string() : tx_.NN);
    // AdicionarCaixas gives the registration copy no guarantor's line to fill.
    if (parte != P::Ficha) PreencherAvalista(r_, parte, t_);
    // This receipt has a line label of its own that is filled for every assignor; the others leave
    // the choice to TituloDoRecibo.
    if (parte == P::Recibo && regras_.reciboCaixa)
        r_.Rotulo("txtLinhaDigitavel4").Caption = t_.CodigoBarra()->LinhaDigitavel();
    else if (parte == P::Recibo) TituloDoRecibo();
    if (regras_.chaveASBACE) ChaveASBACE(parte);
}

// The receipt shows the typeable line only when the assignor asks for it.
void PreenchedorBoleto::TituloDoRecibo() {
    // `pagador` is the small caption that goes with the typeable line, `sacado` the larger one
    // that takes the place of both.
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

// The key is the barcode's free field, which only a read of the barcode puts
// into the title: it is read once before the first key line, so that every
// line shows the key of the slip being printed.
void PreenchedorBoleto::ChaveASBACE(P parte) {
    if (!chaveLida_) {
        // Called for its effect on the title; the result is not needed. The flag belongs to this
        // object, so a new one reads the barcode again.
        t_.CodigoBarra();
        chaveLida_ = true;
    }
    Texto("txtChaveASBACE", parte, "CHAVE ASBACE: " + t_.ChaveASBACE);
}

}  // namespace boleto
