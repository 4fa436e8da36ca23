#pragma once
// The fill that the default layout, bank 104's and bank 021's share: slip
// texts, the bank's rewrite of them, the instruction lines, then each printed
// part in print order. What the three do differently is told by their rules.
#include <QImage>

#include "boleto/Titulo.h"
#include "boleto/layouts/PartesBoleto.h"
#include "boleto/layouts/Preenchimento.h"
#include "boleto/layouts/RelatorioBoleto.h"

namespace boleto {

struct RegrasDoPreenchimento {
    // The default layout's branches for single banks (001, 004, 033, 094,
    // 208, 237, 329, 341, 399, 409, 594, 748): texts, captions, code box,
    // fonts and the order of the instruction lines.
    bool ramosPorBanco = true;
    // Bank logos: the default layout's logo table, bank 104's own logo in
    // each part, or fixed pictures without a bank-name label (021).
    enum class Logo { PorBanco, Caixa, Fixo } logo = Logo::PorBanco;
    // Payment-place captions: by bank, "Local de Pagamento", or as designed.
    enum class LegendaLocal { PorBanco, Simples, DoDesenho } legendaLocal = LegendaLocal::PorBanco;
    bool linhasFiduciarias = true;  // the three lines of correspondent bank 320
    bool qrPix = true;              // the PIX QR image beside the instructions
    bool legendasCaixa = false;     // bank 104's instruction captions
    bool reciboCaixa = false;       // bank 104's receipt: the typeable line always, its own title
    bool chaveASBACE = false;       // bank 021's key lines
    // Bank 021: the assignor's name takes the correspondent's text only in the
    // registration copy, and the compensation part never shows its address.
    bool cedenteSoNaFicha = false;
    bool compensacaoSemEndereco = false;
};

class PreenchedorBoleto {
public:
    PreenchedorBoleto(TboTitulo& titulo, TRelatorioBoleto& relatorio, const RegrasDoPreenchimento& regras);

    void Preencher();

private:
    using P = ParteDoBoleto;

    std::string N(const char* stem, P parte) const { return NomeNaParte(stem, parte); }
    report::Label& L(const char* stem, P parte) const { return r_.Rotulo(N(stem, parte)); }
    void Texto(const char* stem, P parte, std::string valor) const { L(stem, parte).Caption = std::move(valor); }

    void Cabecalho(P parte);
    void PassoDoLogo(P parte, report::Label& nome);
    void LogoDaCaixa(P parte, report::Label& nome);
    void QrCodePix(P parte);
    std::string CodigoDoBanco(P parte) const;
    std::string LegendaLocalPagamento(const report::Label& nome) const;
    std::string LegendaInstrucoes(P parte) const;
    std::string LocalPagamento() const;
    std::string NomeDoCedente(P parte) const;
    void EnderecoDoCedente(P parte);
    void Entrega();
    void Parte(P parte);
    void TituloDoRecibo();
    void ChaveASBACE(P parte);

    TboTitulo& t_;
    TRelatorioBoleto& r_;
    const RegrasDoPreenchimento& regras_;
    const TboContaBancaria& conta_;
    const std::string banco_;
    const std::string ramo_;  // the bank, for the branches of the default layout; empty without them
    const std::string& correspondente_;
    const bool semRegistro341_;
    TextosDoBoleto tx_;
    rtl::TStringList instrucoes_;
    QImage qr_;
    bool chaveLida_ = false;
};

}  // namespace boleto
