#include "printing/fixed/ImpressaoGuiaTransitoTessaly.h"

#include "printing/fixed/ImpressaoFixa.h"

namespace printing {

namespace {

using namespace fixed;

constexpr auto kPreenchida = Transfere::MarcadaEPreenchida;

// Lines 24 to 35. A transfer edit takes a field's place only when it holds
// something; the brand is the plant's fixed text with its registration.
constexpr CampoRodape kRodape[] = {
    {"notas", 24, 25, Campo::Notas},
    {"serie", 24, 52, Campo::Serie},
    {"peso", 24, 70, Campo::PesoPagina, kTexto, Todos, 15},
    {"quantidade", 24, 90, Campo::QuantidadePagina, kTexto, Todos, 9},
    {"temperatura", 24, 110, Campo::TemperaturaRotulada},
    {"embarque", 27, 31, Campo::PontoEmbarque, kTexto, Todos, 21, &Formulario::edtPontoEmbarque, kPreenchida},
    {"remetente", 27, 90, Campo::RemetenteDaLinha, kTexto, Todos, 0, &Formulario::edtRemetente, kPreenchida},
    {"marca", 28, 25, Campo::Fixo, kTexto, Todos, 0, &Formulario::edtMarca, kPreenchida, "TESSALY - S.I.F.: 3087"},
    {"consignatario", 28, 90, Campo::Consignatario},
    {"origem", 29, 35, Campo::Origem, kTexto, Todos, 0, &Formulario::edtEstabelecimentoOrigem, kPreenchida},
    {"embarcador", 29, 90, Campo::EmbarcadorDaLinha, kTexto, Todos, 0, &Formulario::edtEmbarcador, kPreenchida},
    {"placa", 30, 50, Campo::PlacaVeiculo},
    {"destino", 30, 90, Campo::Destino},
    {"hora", 31, 39, Campo::HoraLacre},
    {"lacre", 31, 90, Campo::LacreSif},
    {"vias", 32, 80, Campo::ViasDigitadas},
    {"local", 35, 33, Campo::CidadeEmpresa, kData, Todos, 30},
    {"dia", 35, 88, Campo::Dia, kData},
    {"mes", 35, 99, Campo::Mes, kData},
    {"ano", 35, 126, Campo::AnoAA, kData},
};

// The memo holds the order's observation for the time of the print and is
// given back as it was, also when the print fails.
constexpr Parametros kTessaly{
    .impressora = 2,
    .ajuste = {.impressora = 2, .margemEsquerda = 3},
    .partes = Partes::SoConsignatario,
    .data = Data::Faturamento,
    .juncao = Juncao::MemoAparado,
    .memoDepois = MemoDepois::Restaurado,
    .corpo = {.primeiraLinha = 14,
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
               .modo = LinhaMemo::Corta,
               .largura = 72},
    .rodape = kRodape,
};

}  // namespace

void ImpressaoGuiaTransitoTessaly(TF_CertificadoInspecao*& Form) { fixed::ImpressaoFixa(*Form, kTessaly).Imprime(); }

}  // namespace printing
