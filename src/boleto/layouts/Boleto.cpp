/*
 * Builds the default slip by filling four bands in turn, each with the stacked logo images of the
 * banks, then an opaque bank-name label, then the contents of the part. Later items lie in front,
 * so the order of these calls is what keeps the logos hidden until one is brought forward. The
 * table that creates the images also answers the lookups by bank code, so the names it gives out
 * match the images in the bands.
 */
#include "boleto/layouts/Boleto.h"

#include "boleto/layouts/Componentes.h"
#include "boleto/layouts/Logotipos.h"
#include "boleto/layouts/PartesBoleto.h"

namespace boleto {

namespace {

// One image per bank and part; the first row is the default image of each
// part, which carries bank 399's logo.
const LogoNasPartes kLogos[] = {
    {"399", "imgNomeBanco03", "imgNomeBanco", "imgNomeBanco2", "imgNomeBancoEntrega"},
    {"356", "imgNomeBancoReal3", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoEntregaReal"},
    {"748", "imgNomeBancoSicredi3", "imgNomeBancoSicredi", "imgNomeBancoSicredi2", "imgNomeBancoEntregaSicredi"},
    {"341", "imgNomeBancoItau3", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoEntregaItau"},
    {"653", "imgNomeBancoVoiter3", "imgNomeBancoVoiter", "imgNomeBancoVoiter2", "imgNomeBancoEntregaVoiter"},
    {"033", "imgNomeBancoSantander3", "imgNomeBancoSantander", "imgNomeBancoSantander2",
     "imgNomeBancoEntregaSantander"},
    {"246", "imgNomeBancoABC3", "imgNomeBancoABC", "imgNomeBancoABC2", "imgNomeBancoEntregaABC"},
    {"756", "imgNomeBancoSicoob3", "imgNomeBancoSicoob", "imgNomeBancoSicoob2", "imgNomeBancoEntregaSicoob"},
    {"707", "imgNomeBancoDaycoval3", "imgNomeBancoDaycoval1", "imgNomeBancoDaycoval2", nullptr},
    {"224", "imgNomeBancoFibra3", "imgNomeBancoFibra1", "imgNomebancoFibra2", nullptr},
    {"212", "imgNomeBancoOriginal3", "imgNomeBancoOriginal", "imgNomeBancoOriginal2", "imgNomeBancoEntregaOriginal"},
    {"643", "imgNomeBancoPine3", "imgNomeBancoPine1", "imgNomeBancoPine2", "imgNomeBancoEntregaPine"},
    {"329", "imgNomeBancoQI3", "imgNomeBancoQI", "imgNomeBancoQI2", "imgNomeBancoEntregaQI"},
    {"604", "imgNomeBancoIndustrial3", "imgNomeBancoIndustrial", "imgNomeBancoIndustrial2",
     "imgNomeBancoEntregaIndustrial"},
    {"457", "imgNomeBancoUY33", "imgNomeBancoUY3", "imgNomeBancoUY32", "imgNomeBancoEntregaUY3"},
    {"094", "imgNomeBancoFinaxis3", "imgNomeBancoFinaxis", "imgNomeBancoFinaxis2", "imgNomeBancoEntregaFinaxis"},
    {"274", "imgNomeBancoBMP3", "imgNomeBancoBMP", "imgNomeBancoBMP2", "imgNomeBancoEntregaBMP"},
    {"133", "imgNomeBancoCresol3", "imgNomeBancoCresol", "imgNomeBancoCresol2", "imgNomeBancoEntregaCresol"},
    {"336", "imgNomeBancoC6Bank3", "imgNomeBancoC6Bank", "imgNomeBancoC6Bank2", "imgNomeBancoEntregaC6Bank"},
    {"208", "imgNomeBancoBTG3", "imgNomeBancoBTG1", "imgNomeBancoBTG2", "imgNomeBancoEntregaBTG"},
    {"637", "imgNomeBancoSofisa3", "imgNomeBancoSofisa1", "imgNomeBancoSofisa2", "imgNomeBancoEntregaSofisa"},
};

// The logo images of a part, stacked at its top-left corner below the
// bank-name label: the default one sized to its picture, the others stretched.
void AdicionarLogos(report::Band& banda, const char* LogoNasPartes::*parte, double esquerda, double topo,
                    double altura) {
    for (const LogoNasPartes& l : kLogos) {
        const char* nome = l.*parte;
        // Banks 707 and 224 have no image for the delivery part, so nothing is created for them
        // there.
        if (!nome) continue;
        // The default is recognised by its place in the table, not by its code: putting another
        // row first would change which image keeps its proportions. For the receipt, called with
        // 2, 2 and 32, the default gets the box 14, 4, 108 by 27 and the others 2, 2, 132 by 32.
        const bool padrao = &l == &kLogos[0];
        const Componente c =
            padrao ? Figura(nome, esquerda + 12, topo + 2, 108, 27) : FiguraEsticada(nome, esquerda, topo, 132, altura);
        AdicionarComponentes(banda, {&c, 1});
        // The picture goes to the last item of the band, the image just added, so nothing may be
        // added in between. The cast holds because Figura and FiguraEsticada both become a
        // report::Image.
        static_cast<report::Image&>(*banda.Items.back()).Picture = LogotipoDoBanco(l.banco);
    }
}

// Bank-name labels over the logos, opaque white: a logo brought to the front
// shows, the others stay hidden below.
const Componente kNomeEntrega[] = {Texto("txtNomeBancoEntrega", 0, 4, 138, 31, 10, kCentro | kNegrito | kOpaco)};
// The label has to reach the foot of the logos under it: here 3 + 31 = 34, as 2 + 32 for the
// logos.
const Componente kNomeRecibo[] = {Texto("txtNomeBanco", 0, 3, 136, 31, 10, kCentro | kNegrito | kOpaco)};
const Componente kNomeFicha[] = {Texto("txtNomeBanco2", 0, 1, 136, 28, 10, kCentro | kNegrito | kOpaco)};
const Componente kNomeCompensacao[] = {Texto("txtNomeBanco3", 0, 3, 136, 31, 10, kCentro | kNegrito | kOpaco)};

}  // namespace

// Codes are compared as text, so "033" finds its row and "33" does not. The pointer leads into the
// constant table: the caller must not free it and must expect nullptr for a bank without a row.
const LogoNasPartes* LogosDoBanco(std::string_view banco) {
    for (const LogoNasPartes& l : kLogos)
        if (banco == l.banco) return &l;
    return nullptr;
}

// A view of the constant table itself, not a copy, so it stays valid while the program runs.
std::span<const LogoNasPartes> TabelaDeLogos() { return kLogos; }

TBoleto::TBoleto() : TRelatorioBoleto(187, 367, 339, 378) {
    AdicionarLogos(QRBandComprovanteEntrega(), &LogoNasPartes::entrega, 3, 3, 32);
    AdicionarComponentes(QRBandComprovanteEntrega(), kNomeEntrega);
    AdicionarCabecalho(QRBandComprovanteEntrega(), ParteDoBoleto::Entrega);
    AdicionarEntrega(QRBandComprovanteEntrega());

    AdicionarLogos(QRSubDetail1(), &LogoNasPartes::recibo, 2, 2, 32);
    AdicionarComponentes(QRSubDetail1(), kNomeRecibo);
    AdicionarParte(QRSubDetail1(), ParteDoBoleto::Recibo);

    // A lower stack than in the other parts: it ends at 0 + 29, level with the label's 1 + 28.
    AdicionarLogos(QRFichaRegistro(), &LogoNasPartes::ficha, 2, 0, 29);
    AdicionarComponentes(QRFichaRegistro(), kNomeFicha);
    AdicionarParte(QRFichaRegistro(), ParteDoBoleto::Ficha);

    AdicionarLogos(bandDetalhe(), &LogoNasPartes::compensacao, 2, 2, 32);
    AdicionarComponentes(bandDetalhe(), kNomeCompensacao);
    AdicionarParte(bandDetalhe(), ParteDoBoleto::Compensacao);
}

}  // namespace boleto
