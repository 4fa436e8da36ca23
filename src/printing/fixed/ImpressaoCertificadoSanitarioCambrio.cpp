#include "printing/fixed/ImpressaoCertificadoSanitarioCambrio.h"

#include "printing/fixed/ImpressaoFixa.h"

namespace printing {

namespace {

using namespace fixed;

// The frame block on lines 24 to 34, in the printer's default style but the
// embarkation point; no page totals.
constexpr CampoRodape kRodape[] = {
    {"KF1", 24, 12, Campo::Notas, kPadrao},
    {"KF2", 24, 45, Campo::Serie, kPadrao},
    {"KF3", 24, 75, Campo::Temperatura, kPadrao},
    {"KF4", 26, 18, Campo::Remetente, kPadrao},
    {"KF5", 26, 56, Campo::Consignatario, kPadrao},
    {"KF6", 27, 17, Campo::FixoComSif, kPadrao, Todos, 0, nullptr, Transfere::Marcada, "CAMBRIO - SIF "},
    {"KF7", 28, 23, Campo::Fixo, kPadrao, Todos, 0, nullptr, Transfere::Marcada, "CAMBRIO"},
    {"KF8", 28, 56, Campo::NomeEmpresa, kPadrao},
    {"KF9", 29, 18, Campo::PlacaVeiculo, kPadrao},
    {"KF10", 29, 53, Campo::Destino, kPadrao},
    {"KF11", 30, 24, Campo::HoraLacre, kPadrao},
    {"KF12", 31, 13, Campo::NumeroLacre, kPadrao},
    {"KF13", 32, 55, Campo::ViasDigitadasSePositivas, kPadrao},
    {"KF14", 34, 47, Campo::PontoEmbarque, kTexto, Todos, 21},
    {"KF15", 34, 66, Campo::Dia, kPadrao},
    {"KF16", 34, 71, Campo::Mes, kPadrao},
    {"KF17", 34, 89, Campo::AnoAA, kPadrao},
};

// Descriptions cut to 50; the numbers and the kind of volume, "CONTINUA...",
// the closing line and the observation in chunks of 86 in the default style.
constexpr Parametros kCambrio{
    .impressora = 1,
    .ajuste = {.impressora = 1, .linhas = 44, .colunas = 94, .margemEsquerda = 1},
    .partes = Partes::Digitadas,
    .data = Data::EmissaoOuFaturamento,
    .corpo = {.primeiraLinha = 12,
              .N = 10,
              .descricao = 4,
              .corteDescricao = 50,
              .peso = 55,
              .larguraPeso = 10,
              .quantidade = 66,
              .larguraQuantidade = 7,
              .natureza = 78,
              .estiloDescricao = kTexto,
              .estiloNumeros = kPadrao},
    .colunaContinua = 4,
    .estiloContinua = kPadrao,
    .continua = Continua::AbaixoDoProduto,
    .fechamento = Fechamento::ObservacaoOuEspaco,
    .asteriscos = 90,
    .colunaAsteriscos = 3,
    .estiloAsteriscos = kPadrao,
    .observacao = Observacao::Pedacos,
    .textoObservacao = TextoObservacao::MemoEPedido,
    .W = 86,
    .colunaObservacao = 4,
    .estiloObservacao = kPadrao,
    .rodape = kRodape,
};

}  // namespace

// The pointer is dereferenced at once, so the form must exist. The printer object is a temporary
// that is gone when Imprime returns, and kCambrio is constant, so this function keeps no state of
// its own between prints.
void ImpressaoCertificadoSanitarioCambrio(TF_CertificadoInspecao*& Form) {
    fixed::ImpressaoFixa(*Form, kCambrio).Imprime();
}

}  // namespace printing
