/*
 * Builds bank 021's slip in three steps and fills it from a title. The bands first receive their
 * logos, parts and key lines; the table of changes then alters the shared boxes; last, single
 * components are placed and the logos get their picture. The later steps find components by name,
 * so they must follow the adding. Filling is left to PreenchedorBoleto, which is steered by one
 * constant set of rules.
 */
#include "boleto/layouts/Boleto021.h"

#include "boleto/Titulo.h"
#include "boleto/layouts/Componentes.h"
#include "boleto/layouts/Logotipos.h"
#include "boleto/layouts/PartesBoleto.h"
#include "boleto/layouts/Preenchedor.h"

namespace boleto {

namespace {

const Componente kLogoEntrega[] = {FiguraEsticada("imgNomeBancoEntregaBanestes", 2, 3, 136, 32)};
const Componente kLogoRecibo[] = {FiguraEsticada("imgNomeBancoBanestes1", 2, 2, 131, 32)};
const Componente kLogoFicha[] = {FiguraEsticada("imgNomeBancoBanestes2", 1, 0, 132, 28)};
// The images are created empty here; the end of the constructor gives a picture to those it lists
// by name.
const Componente kLogoCompensacao[] = {
    FiguraEsticada("imgNomeBancoBanestes3", 4, 5, 128, 26),
    FiguraEsticada("imgNomebancoFibra2", 1, 2, 134, 32),  // without a picture: prints nothing
};

// The key lines under the shortened memos.
const Componente kChaveRecibo[] = {Texto("txtChaveASBACE1", 5, 240, 504, 12, 6, kNegrito, "CHAVE ASBACE")};
// Each key line starts where its memo ends, as the constructor places it: 140 + 96 = 236 here and
// 144 + 96 = 240 on the receipt. Moving or growing a memo means moving its key line too.
const Componente kChaveFicha[] = {Texto("txtChaveASBACE2", 5, 236, 504, 12, 6, kNegrito, "CHAVE ASBACE")};
const Componente kChaveCompensacao[] = {Texto("txtChaveASBACE3", 5, 239, 504, 12, 6, kNegrito, "CHAVE ASBACE")};

const Mudanca kMudancas[] = {
    {.stem = "ImgQRCode", .remover = true},
    {.stem = "lblLocalPagamento",
     .texto = "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"},
};

}  // namespace

TBoleto021::TBoleto021() : TRelatorioBoleto(187, 367, 339, 378) {
    AdicionarComponentes(QRBandComprovanteEntrega(), kLogoEntrega);
    AdicionarCabecalho(QRBandComprovanteEntrega(), ParteDoBoleto::Entrega);
    AdicionarEntrega(QRBandComprovanteEntrega());
    AdicionarComponentes(QRSubDetail1(), kLogoRecibo);
    AdicionarParte(QRSubDetail1(), ParteDoBoleto::Recibo);
    AdicionarComponentes(QRSubDetail1(), kChaveRecibo);
    AdicionarComponentes(QRFichaRegistro(), kLogoFicha);
    AdicionarParte(QRFichaRegistro(), ParteDoBoleto::Ficha);
    AdicionarComponentes(QRFichaRegistro(), kChaveFicha);
    AdicionarComponentes(bandDetalhe(), kLogoCompensacao);
    AdicionarParte(bandDetalhe(), ParteDoBoleto::Compensacao);
    AdicionarComponentes(bandDetalhe(), kChaveCompensacao);

    // The table goes first and the single placements after it, so a placement has the last word on
    // a component that both touch, such as lblLocalPagamento.
    AplicarNasCaixas(*this, kMudancas);
    Posicionar("txtInstrucoes", 7, 144, 502, 96);
    Posicionar("txtInstrucoes2", 8, 140, 502, 96);
    Posicionar("txtInstrucoes3", 8, 145, 502, 95);
    Posicionar("QRLabel7", 226, 15);
    Posicionar("txtCodigoBanco", 135, 6);
    Posicionar("lblLocalPagamento", std::nullopt, std::nullopt, std::nullopt, 20);
    Posicionar("txtLocalPagamento", 8, 45);
    Posicionar("lblReciboPagador", 224, 0);
    for (const char* logo :
         {"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1", "imgNomeBancoBanestes2", "imgNomeBancoBanestes3"})
        Imagem(logo).Picture = LogotipoDoBanco("021");
}

void TboTitulo::PreencherBoleto021(TBoleto021& Relatorio) {
    // Built on the first call and shared by all later ones, so it must hold nothing that belongs
    // to one title. A rule not named here keeps the default of RegrasDoPreenchimento.
    static const RegrasDoPreenchimento regras{
        .ramosPorBanco = false,
        .logo = RegrasDoPreenchimento::Logo::Fixo,
        .legendaLocal = RegrasDoPreenchimento::LegendaLocal::DoDesenho,
        .linhasFiduciarias = false,
        .qrPix = false,
        .chaveASBACE = true,
        .cedenteSoNaFicha = true,
        .compensacaoSemEndereco = true,
    };
    PreenchedorBoleto(*this, Relatorio, regras).Preencher();
}

}  // namespace boleto
