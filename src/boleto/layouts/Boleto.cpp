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
        if (!nome) continue;
        const bool padrao = &l == &kLogos[0];
        const Componente c = padrao ? Figura(nome, esquerda + 12, topo + 2, 108, 27)
                                    : FiguraEsticada(nome, esquerda, topo, 132, altura);
        AdicionarComponentes(banda, {&c, 1});
        static_cast<report::Image&>(*banda.Items.back()).Picture = LogotipoDoBanco(l.banco);
    }
}

// Header of the compensation part and of the payer's receipt.
const Componente kCabecalhoCompensacao[] = {
    Texto("txtNomeBanco3", 0, 3, 136, 31, 10, kCentro | kNegrito | kOpaco),
    RegraV(136, 8, 36),
    RegraV(220, 8, 36),
    Texto("txtCodigoBanco3", 136, 7, 84, 30, 18, kCentro | kNegrito),
    Texto("txtLinhaDigitavel3", 224, 17, 481, 19, 12, kCentro),
};

const Componente kCabecalhoRecibo[] = {
    Texto("txtNomeBanco", 0, 3, 136, 31, 10, kCentro | kNegrito | kOpaco),
    RegraV(136, 8, 35),
    RegraV(220, 8, 35),
    Texto("txtCodigoBanco", 136, 7, 84, 30, 18, kCentro | kNegrito),
    Texto("lblReciboPagador", 226, -6, 481, 17, 10, kDireita, "Recibo do Pagador"),
    Texto("txtLinhaDigitavel", 224, 17, 481, 18, 11, kDireita),
    Texto("lblReciboSacado", 225, 12, 481, 19, 11, kDireita, "Recibo do Pagador"),
};

// The registration copy's header is lower: its first rule is at 30.
const Componente kCabecalhoFicha[] = {
    Texto("txtNomeBanco2", 0, 1, 136, 28, 10, kCentro | kNegrito | kOpaco),
    RegraV(136, 2, 30),
    RegraV(220, 2, 30),
    Texto("txtCodigoBanco2", 136, 2, 84, 28, 18, kCentro | kNegrito),
    Texto("lblFichaCaixa", 224, 8, 481, 19, 12, kDireita, "Ficha de Registro"),
};

const Componente kRodapeRecibo[] = {
    Legenda("lblRecebidoComCheque", 8, 310, "Recebimento através do cheque núm.                             do banco"),
    Legenda("lblRecebidoComChequeB", 8, 319, "Esta quitação só terá validade após o pagamento do cheque pelo"),
    Legenda("lblRecebidoComChequeC", 8, 328, "banco pagador."),
    Legenda("lblAutenticacaoMecanica", 516, 311, "Autenticação mecânica", 7),
    RegraH(343, 0, 716),  // QRShape1, the cut line
};

const Componente kRodapeFicha[] = {
    Legenda("lblAutenticacaoMecanica2", 516, 307, "Autenticação mecânica", 7),
    RegraH(333, 0, 716),  // QRShape2
};

const Componente kRodapeCompensacao[] = {
    FiguraEsticada("imgCodigoBarras3", 0, 316, 415, 49),
    Legenda("lblAutenticacaoMecanica3", 516, 311, "Autenticação mecânica - Ficha de Compensação", 7),
};

// The delivery receipt, framed by its rules, with its fixed texts.
const Componente kEntrega[] = {
    Texto("txtNomeBancoEntrega", 0, 4, 138, 31, 10, kCentro | kNegrito | kOpaco),
    RegraH(0, 0, 716),
    RegraV(139, 6, 37),
    RegraV(227, 6, 37),
    Texto("txtCodigoBancoEntrega", 141, 7, 84, 30, 16, kCentro | kNegrito),
    Texto("QRLabel7", 223, 15, 481, 19, 11, kDireita, "Comprovante de Entrega"),
    RegraH(37, 0, 716),
    RegraH(61, 0, 445),
    RegraH(84, 0, 445),
    RegraH(109, 0, 716),
    RegraH(134, 0, 716),
    RegraH(160, 0, 716),
    RegraV(0, 0, 160),
    RegraV(716, 0, 160),
    RegraV(300, 37, 109),
    RegraV(445, 37, 109),
    RegraV(85, 84, 109),
    RegraV(203, 84, 109),
    RegraV(203, 109, 134),
    RegraV(300, 109, 134),
    RegraV(445, 109, 134),
    RegraV(535, 109, 134),
    RegraV(616, 134, 160),
    Legenda("QRLabel8", 3, 39, "Beneficiário"),
    Texto("txtNomeCedenteEntrega", 3, 49, 294, 13, 7),
    Legenda("QRLabel9", 304, 39, "Agência/Código Beneficiário"),
    Texto("txtAgenciaCodigoCedenteEntrega", 304, 49, 135, 14, 7),
    Legenda("QRLabel10", 3, 63, "Pagador"),
    Texto("txtSacadoNomeEntrega", 3, 71, 291, 15, 7),
    Legenda("QRLabel12", 304, 63, "Nosso Número"),
    Texto("txtNossoNumeroEntrega", 304, 73, 137, 14, 7),
    Legenda("QRLabel14", 3, 87, "Vencimento"),
    Texto("txtDataVencimentoEntrega", 3, 98, 80, 13, 7),
    Legenda("QRLabel16", 87, 87, "N. do Documento"),
    Texto("txtNumeroDocumentoEntrega", 87, 98, 113, 13, 7),
    Legenda("QRLabel18", 206, 87, "Espécie Moeda"),
    Texto("txtEspecieMoedaEntrega", 206, 98, 63, 14, 7, kCentro),
    Legenda("QRLabel19", 304, 87, "Valor do Documento"),
    Texto("txtValorDocumentoEntrega", 304, 98, 134, 14, 7),
    Texto("QRLabel30", 447, 40, 269, 10, 6, kCentro, "Motivos de não entrega(para uso da empresa entregadora)"),
    Legenda("QRLabel31", 451, 56, "(  ) Mudou-se", 5),
    Legenda("QRLabel32", 541, 56, "(  ) Recusado", 5),
    Legenda("QRLabel33", 624, 56, "(  ) Desconhecido", 5),
    Legenda("QRLabel34", 451, 73, "(  ) Ausente", 5),
    Legenda("QRLabel35", 541, 73, "(  ) Não Procurado", 5),
    Legenda("QRLabel36", 624, 73, "(  ) Endereço insuficiente", 5),
    Legenda("QRLabel37", 451, 90, "(  ) Não existe n. indicado", 5),
    Legenda("QRLabel38", 541, 90, "(  ) Falecido", 5),
    Legenda("QRLabel39", 624, 90, "(  ) Outros(anotar no verso)", 5),
    Legenda("QRLabel22", 3, 112, "Recebi(emos) o bloqueto"),
    Legenda("QRLabel23", 206, 112, "Data"),
    Legenda("QRLabel24", 304, 112, "Assinatura"),
    Legenda("QRLabel25", 448, 112, "Data"),
    Legenda("QRLabel26", 538, 112, "Entregador"),
    Legenda("lblLocalPagamentoEntrega", 3, 136, "Local de Pagamento"),
    Texto("txtLocalPagamentoEntrega", 3, 148, 613, 13, 7),
    Legenda("QRLabel28", 619, 136, "Data Processamento"),
    Texto("txtDataProcessamentoEntrega", 619, 148, 90, 15, 7),
    RegraH(173, 0, 716),  // QRShape3, the cut line
};

}  // namespace

const LogoNasPartes* LogosDoBanco(std::string_view banco) {
    for (const LogoNasPartes& l : kLogos)
        if (banco == l.banco) return &l;
    return nullptr;
}

std::span<const LogoNasPartes> TabelaDeLogos() { return kLogos; }

TBoleto::TBoleto() : TRelatorioBoleto(187, 367, 339, 378) {
    AdicionarLogos(QRBandComprovanteEntrega(), &LogoNasPartes::entrega, 3, 3, 32);
    AdicionarComponentes(QRBandComprovanteEntrega(), kEntrega);

    AdicionarLogos(QRSubDetail1(), &LogoNasPartes::recibo, 2, 2, 32);
    AdicionarComponentes(QRSubDetail1(), kCabecalhoRecibo);
    AdicionarCaixas(QRSubDetail1(), ParteDoBoleto::Recibo);
    AdicionarComponentes(QRSubDetail1(), kRodapeRecibo);

    AdicionarLogos(QRFichaRegistro(), &LogoNasPartes::ficha, 2, 0, 29);
    AdicionarComponentes(QRFichaRegistro(), kCabecalhoFicha);
    AdicionarCaixas(QRFichaRegistro(), ParteDoBoleto::Ficha);
    AdicionarComponentes(QRFichaRegistro(), kRodapeFicha);

    AdicionarLogos(bandDetalhe(), &LogoNasPartes::compensacao, 2, 2, 32);
    AdicionarComponentes(bandDetalhe(), kCabecalhoCompensacao);
    AdicionarCaixas(bandDetalhe(), ParteDoBoleto::Compensacao);
    AdicionarComponentes(bandDetalhe(), kRodapeCompensacao);
}

}  // namespace boleto
