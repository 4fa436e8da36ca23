/*
 * Prints a transit guide from constant data alone: a table of frame fields, each with its line,
 * column and source, and a parameter set that fixes the body, the date, the memo's handling and
 * the closing line. The entry point hands that set to the shared ImpressaoFixa, whose Imprime does
 * the printing, so a layout change is a change to the tables. The style constant comes before the
 * field table and the table before the parameters, because each is used by the next.
 */
#include "printing/fixed/ImpressaoGuiaTransitoMirefa.h"

#include "printing/fixed/ImpressaoFixa.h"

namespace printing {

namespace {

using namespace fixed;

constexpr Estilo kPartes = 128;  // the parties' part of the frame block

// The frame block on lines 39 to 54.
constexpr CampoRodape kRodape[] = {
    {"MF1", 39, 19, Campo::Notas},
    {"MF2", 39, 56, Campo::Serie},
    {"MF3", 39, 73, Campo::PesoPagina, kTexto, Todos, 15},
    {"MF4", 39, 95, Campo::QuantidadePagina, kTexto, Todos, 10},
    {"MF5", 42, 23, Campo::PontoEmbarque, kPartes},
    {"MF6", 42, 84, Campo::Remetente, kPartes},
    {"MF7", 44, 23, Campo::Fixo, kPartes, Todos, 0, nullptr, Transfere::Marcada, "MIREFA"},
    {"MF8", 44, 88, Campo::Consignatario, kPartes},
    {"MF9", 46, 33, Campo::Fixo, kPartes, Todos, 0, nullptr, Transfere::Marcada, "S.I.F.: 2145"},
    {"MF10", 46, 88, Campo::Embarcador, kPartes},
    {"MF11", 48, 26, Campo::MeioTransporte, kPartes},
    {"MF12", 48, 84, Campo::Destino, kPartes},
    {"MF13", 50, 23, Campo::HoraLacre, kPartes},
    {"MF14", 50, 84, Campo::LacreSifSeLacre, kPartes},
    {"MF15", 51, 71, Campo::Vias},
    {"MF16", 54, 66, Campo::Cidade, kTexto, Todos, 20},
    {"MF17", 54, 97, Campo::Dia},
    {"MF18", 54, 107, Campo::Mes},
    {"MF19", 54, 127, Campo::AnoAAAA},
};

// The memo holds the order's observation during the print and comes back
// trimmed; the "DIVERSOS" rule is decided anew by the next print.
constexpr Parametros kMirefa{
    .impressora = 2,
    .ajuste = {.impressora = 2, .linhas = 68, .margemEsquerda = 3, .margemSuperior = 1},
    .partes = Partes::Digitadas,
    .data = Data::EmissaoOuFaturamento,
    .juncao = Juncao::Memo,
    .memoDepois = MemoDepois::Aparado,
    .limpaDiversos = true,
    .corpo = {.primeiraLinha = 19,
              .N = 19,
              .descricao = 4,
              .peso = 73,
              .quantidade = 95,
              .larguraQuantidade = 9,
              .natureza = 115,
              .colunaQuantidade = "NUMERO_VOLUMES",
              .colunaNatureza = "EMBALAGEM"},
    .fechamento = Fechamento::MemoOuEspaco,
    .asteriscos = 78,
    .colunaAsteriscos = 2,
    .estiloAsteriscos = kData,
    .observacao = Observacao::LinhasMemo,
    .linhas = {.colunaRotulo = 4,
               .estiloRotulo = kTexto,
               .coluna = 8,
               .estilo = kTexto,
               .modo = LinhaMemo::Justifica,
               .largura = 74},
    .rodape = kRodape,
};

}  // namespace

void ImpressaoGuiaTransitoMirefa(TF_CertificadoInspecao*& Form) { fixed::ImpressaoFixa(*Form, kMirefa).Imprime(); }

}  // namespace printing
