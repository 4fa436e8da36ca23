/*
 * Prints two transit guides through the same ImpressaoFixa code, each from its own field table and
 * parameter set. They share the printer, the parties, the date rule and the justified memo, and
 * differ in the body's height, the columns, the frame fields and the state in which the memo is
 * left. The sets are independent constants, so a change meant for both guides has to be made
 * twice.
 */
#include "printing/fixed/ImpressaoGuiaTransitoVandrel.h"

#include "printing/fixed/ImpressaoFixa.h"

namespace printing {

namespace {

using namespace fixed;

// Lines 25 to 35; a transfer edit takes its field whenever CheckBox2 is
// checked, empty or not.
constexpr CampoRodape kRodapeVandrel[] = {
    {"notas", 25, 22, Campo::Notas},
    {"serie", 25, 52, Campo::Serie},
    {"peso", 25, 70, Campo::PesoPagina, kTexto, Todos, 15},
    {"quantidade", 25, 90, Campo::QuantidadePagina, kTexto, Todos, 9},
    {"temperatura", 25, 110, Campo::TemperaturaRotulada},
    {"remetente", 27, 90, Campo::RemetenteComSif, kTexto, Todos, 0, &Formulario::edtRemetente},
    {"marca", 28, 25, Campo::MarcaFantasia, kTexto, Todos, 0, &Formulario::edtMarca},
    {"consignatario", 28, 90, Campo::Consignatario},
    {"origem", 29, 35, Campo::Origem, kTexto, Todos, 0, &Formulario::edtEstabelecimentoOrigem},
    {"embarcador", 29, 90, Campo::EmbarcadorComSif, kTexto, Todos, 0, &Formulario::edtEmbarcador},
    {"placa", 30, 50, Campo::PlacaVeiculo},
    {"destino", 30, 90, Campo::Destino},
    {"hora", 31, 35, Campo::HoraLacre},
    {"lacre", 31, 90, Campo::LacreSif},
    {"embarque", 35, 54, Campo::PontoEmbarque, kData, Todos, 21, &Formulario::edtPontoEmbarque},
    {"dia", 35, 91, Campo::Dia, kData},
    {"mes", 35, 103, Campo::Mes, kData},
    {"ano", 35, 132, Campo::AnoAA, kData},
};

constexpr Parametros kVandrel{
    .impressora = 2,
    .ajuste = {.impressora = 2, .margemEsquerda = 3},
    .partes = Partes::Digitadas,
    .data = Data::EmissaoOuRelatorio,
    .juncao = Juncao::MemoAparado,
    .memoDepois = MemoDepois::Restaurado,
    .corpo = {.primeiraLinha = 15,
              .N = 10,
              .descricao = 6,
              .peso = 70,
              .quantidade = 90,
              .larguraQuantidade = 9,
              .natureza = 110},
    .fechamento = Fechamento::MemoOuEspaco,
    .asteriscos = 74,
    .colunaAsteriscos = 6,
    .observacao = Observacao::LinhasMemo,
    .linhas = {.colunaRotulo = 6,
               .estiloRotulo = kTexto,
               .coluna = 12,
               .estilo = kTexto,
               .modo = LinhaMemo::Justifica,
               .largura = 72},
    .rodape = kRodapeVandrel,
};

// Lines 30 to 40 (the sheet's one line lower, two columns left but the day).
// The block of a break inside the observation puts the invoices at 27 and the
// series at 50.
constexpr CampoRodape kRodapePara[] = {
    {"notas", 30, 23, Campo::Notas, kTexto, Todos & ~QuebraObservacao},
    {"notas", 30, 27, Campo::Notas, kTexto, QuebraObservacao},
    {"serie", 30, 53, Campo::Serie, kTexto, Todos & ~QuebraObservacao},
    {"serie", 30, 50, Campo::Serie, kTexto, QuebraObservacao},
    {"peso", 30, 66, Campo::PesoPagina, kTexto, Todos, 15},
    {"quantidade", 30, 85, Campo::QuantidadePagina, kTexto, Todos, 10},
    {"temperatura", 30, 108, Campo::TemperaturaRotulada},
    {"remetente", 32, 88, Campo::RemetenteComSif, kTexto, Todos, 0, &Formulario::edtRemetente},
    {"consignatario", 33, 88, Campo::Consignatario},
    {"embarcador", 34, 90, Campo::EmbarcadorComSif, kTexto, Todos, 0, &Formulario::edtEmbarcador},
    {"placa", 35, 50, Campo::PlacaVeiculo},
    {"destino", 35, 88, Campo::Destino},
    {"hora", 36, 35, Campo::HoraLacre},
    {"lacre", 36, 88, Campo::LacreSif},
    {"dia", 40, 75, Campo::Dia, kData},
    {"mes", 40, 98, Campo::Mes, kData},
    {"ano", 40, 125, Campo::AnoAAAA, kData},
};

// The memo comes back trimmed.
constexpr Parametros kVandrelPara{
    .impressora = 2,
    .ajuste = {.impressora = 2, .margemEsquerda = 3},
    .partes = Partes::Digitadas,
    .data = Data::EmissaoOuRelatorio,
    .juncao = Juncao::MemoAparado,
    .memoDepois = MemoDepois::Aparado,
    .corpo = {.primeiraLinha = 15,
              .N = 14,
              .descricao = 4,
              .peso = 66,
              .quantidade = 85,
              .larguraQuantidade = 9,
              .natureza = 108},
    .fechamento = Fechamento::MemoOuEspaco,
    .asteriscos = 74,
    .colunaAsteriscos = 4,
    .observacao = Observacao::LinhasMemo,
    .linhas = {.colunaRotulo = 4,
               .estiloRotulo = kData,
               .coluna = 10,
               .estilo = kData,
               .modo = LinhaMemo::Justifica,
               .largura = 72},
    .rodape = kRodapePara,
};

}  // namespace

// Form must point to a live form, as it is dereferenced before anything prints. The printing
// object is a temporary and is gone when the call returns.
void ImpressaoGuiaTransitoVandrel(TF_CertificadoInspecao*& Form) { fixed::ImpressaoFixa(*Form, kVandrel).Imprime(); }

void ImpressaoGuiaTransitoVandrelPara(TF_CertificadoInspecao*& Form) {
    fixed::ImpressaoFixa(*Form, kVandrelPara).Imprime();
}

}  // namespace printing
