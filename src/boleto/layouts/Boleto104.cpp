/*
 * Builds bank 104's slip from the common parts and fills it from a title. The tables describe how
 * the bank differs: kRegras shifts the vertical rules while three of the parts are being added,
 * and kMudancas alters their boxes afterwards. Removals, single placements and pictures come last,
 * since they look components up by name. Here the logo follows the label in the same table, so it
 * lies in front from the start and no reordering is needed to show it.
 */
#include "boleto/layouts/Boleto104.h"

#include "boleto/Titulo.h"
#include "boleto/layouts/Componentes.h"
#include "boleto/layouts/Logotipos.h"
#include "boleto/layouts/PartesBoleto.h"
#include "boleto/layouts/Preenchedor.h"

namespace boleto {

namespace {

// Bank-name label and the bank's logo in front of it, per part.
const Componente kCabecaEntrega[] = {
    Texto("txtNomeBancoEntrega", 3, 15, 137, 16, 9, kCentro | kNegrito | kOpaco),
    FiguraEsticada("imgNomeBancoEntrega", 3, 3, 136, 32),
};
// The order of the rows matters: the label spans 10 to 29 in height, within the logo's 2 to 34,
// and would be drawn over it if it came second.
const Componente kCabecaRecibo[] = {
    Texto("txtNomeBanco", 0, 10, 136, 19, 10, kCentro | kNegrito | kOpaco),
    FiguraEsticada("imgNomeBanco", 1, 2, 134, 32),
};
const Componente kCabecaFicha[] = {
    Texto("txtNomeBanco2", 0, 1, 136, 30, 10, kCentro | kNegrito | kOpaco),
    FiguraEsticada("imgNomeBanco2", 1, -1, 132, 32),
};
const Componente kCabecaCompensacao[] = {
    Texto("txtNomeBanco3", 0, 10, 136, 19, 10, kCentro | kNegrito | kOpaco),
    FiguraEsticada("imgNomeBanco3", 1, 2, 132, 32),
};

// No rule between the bank's use and the CIP box; the number, wallet and
// currency columns move left.
const MudancaRegra kRegras[] = {
    {Componente::Vertical, 96, -1},
    {Componente::Vertical, 125, 110},
    {Componente::Vertical, 180, 168},
};

// The columns follow the rules moved by kRegras, so the two tables change together: the rule from
// 125 stands at 110 and lblNumeroDocumento starts at 113; the one from 180 stands at 168 and
// lblEspecieMoeda starts at 172.
const Mudanca kMudancas[] = {
    {.stem = "lblCIP", .remover = true},
    {.stem = "txtCIP", .remover = true},
    {.stem = "ImgQRCode", .remover = true},
    {.stem = "txtUsoBanco", .width = 106},
    {.stem = "txtDataDocumento", .width = 100},
    {.stem = "lblNumeroDocumento", .left = 113},
    {.stem = "txtNumeroDocumento", .left = 113},
    {.stem = "lblCarteira", .left = 116},
    {.stem = "txtCarteira", .left = 113},
    {.stem = "lblEspecieMoeda", .left = 172, .texto = "Espécie Moeda"},
    {.stem = "txtEspecieMoeda", .left = 172, .width = 55},
    {.stem = "lblQuantidadeMoeda", .texto = "Quantidade Moeda "},
    {.stem = "lblValorMoeda", .texto = "xValor"},
    {.stem = "lblValorDescontoAbatimento", .texto = "(-) Desconto"},
    {.stem = "lblOutrasDeducoes", .texto = "(-) Outras Deduções/Abatimentos"},
    {.stem = "lblMoraMulta", .texto = "(+) Mora/Multa/Juros"},
    {.stem = "txtInstrucoes", .width = 500, .height = 105, .pontos = 6},
};

// The receipt's title and the bank's customer-service lines.
const Componente kRecibo[] = {
    Texto("txtLinhaDigitavel4", 224, 16, 481, 19, 12, kCentro),
    Memo("QRMemo1", 43, 343, 633, 36, 7,
         "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)\n"
         "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492\n"
         "Ouvidoria: 0800 725 7474    www.caixa.gov.br"),
    FiguraEsticada("imgNomeBancox3", 1, 400, 132, 32),  // below the band: never printed
};

// Looks the image up by name in the finished report, so it can run only after the bands have been
// filled.
void Logo(TRelatorioBoleto& r, const char* nome) { r.Imagem(nome).Picture = LogotipoDoBanco("104"); }

}  // namespace

TBoleto104::TBoleto104() : TRelatorioBoleto(187, 390, 339, 380) {
    AdicionarComponentes(QRBandComprovanteEntrega(), kCabecaEntrega);
    AdicionarCabecalho(QRBandComprovanteEntrega(), ParteDoBoleto::Entrega);
    AdicionarEntrega(QRBandComprovanteEntrega());
    AdicionarComponentes(QRSubDetail1(), kCabecaRecibo);
    AdicionarParte(QRSubDetail1(), ParteDoBoleto::Recibo, kRegras);
    // Brings in txtLinhaDigitavel4, which takes the place of the txtLinhaDigitavel removed below;
    // code that fills this receipt has to use the new name.
    AdicionarComponentes(QRSubDetail1(), kRecibo);
    AdicionarComponentes(QRFichaRegistro(), kCabecaFicha);
    AdicionarParte(QRFichaRegistro(), ParteDoBoleto::Ficha, kRegras);
    AdicionarComponentes(bandDetalhe(), kCabecaCompensacao);
    AdicionarParte(bandDetalhe(), ParteDoBoleto::Compensacao, kRegras);

    AplicarNasCaixas(*this, kMudancas);
    Remover("txtLinhaDigitavel");
    Remover("lblReciboPagador");
    Posicionar("lblReciboSacado", 581, 1, 125, 19);
    Rotulo("lblReciboSacado").TextFont.Size = 9;
    Posicionar("QRShape1", std::nullopt, 380);
    Posicionar("imgCodigoBarras3", 21, 316, 413, 50);
    // Hidden as well as placed below the band, so it stays out of print even if the band grows
    // past 400 pixels.
    Imagem("imgNomeBancox3").Visible = false;
    for (const char* logo : {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3", "imgNomeBancox3"})
        Logo(*this, logo);
}

void TboTitulo::PreencherBoleto104(TBoleto104& Relatorio) {
    // Shared by every call, so it carries no data of a title. Rules left out keep their defaults:
    // linhasFiduciarias, for one, is turned off for bank 021 but not set here.
    static const RegrasDoPreenchimento regras{
        .ramosPorBanco = false,
        .logo = RegrasDoPreenchimento::Logo::Caixa,
        .legendaLocal = RegrasDoPreenchimento::LegendaLocal::Simples,
        .qrPix = false,
        .legendasCaixa = true,
        .reciboCaixa = true,
    };
    PreenchedorBoleto(*this, Relatorio, regras).Preencher();
}

}  // namespace boleto
