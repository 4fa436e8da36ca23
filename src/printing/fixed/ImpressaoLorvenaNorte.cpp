#include "printing/fixed/ImpressaoLorvenaNorte.h"

#include "printing/fixed/ImpressaoFixa.h"

namespace printing {

namespace {

using namespace fixed;

// The Lorvena frame block with the certificate's own fields: F1 shows the
// finished invoice in the block of an invoice break, F4 stands at 96, the
// sender is the row's and the shipper the company of the print, which the
// block of the closing line's break also prints at (28, 30).
constexpr CampoRodape kRodapeCertificado[] = {
    {"F1", 24, 22, Campo::Notas, kTexto, Todos & ~QuebraNota},
    {"F1", 24, 22, Campo::NotaEmImpressao, kTexto, QuebraNota},
    {"F2", 24, 52, Campo::Serie},
    {"F3", 24, 76, Campo::PesoPagina, kTexto, Todos, 15},
    {"F4", 24, 96, Campo::QuantidadePagina, kTexto, Todos, 10},
    {"F5", 24, 116, Campo::Temperatura},
    {"F6", 26, 86, Campo::RemetenteDaLinha},
    {"F7", 27, 86, Campo::Consignatario},
    {"F8", 28, 86, Campo::NomeEmpresa},
    {"extra", 28, 30, Campo::NomeEmpresa, kTexto, QuebraFechamento},
    {"F9", 29, 29, Campo::MeioTransporte},
    {"F10", 29, 86, Campo::Destino},
    {"F11", 30, 30, Campo::HoraLacreSempre},
    {"F12", 30, 86, Campo::NumeroLacre},
    {"F13", 31, 61, Campo::Vias},
    {"F14", 34, 76, Campo::Dia, kData},
    {"F15", 34, 86, Campo::Mes, kData},
    {"F16", 34, 126, Campo::AnoAA, kData},
};

constexpr Parametros kCertificado{
    .relatorio = Relatorio::Composicao,
    .recarregaPedidos = true,
    .partes = Partes::SoConsignatario,
    .data = Data::Hoje,
    .quebraPorNota = true,
    .corpo = {.primeiraLinha = 11, .N = 12, .descricao = 9, .peso = 76, .quantidade = 97, .natureza = 110},
    .colunaContinua = 124,
    .fechamento = Fechamento::MemoOuEspaco,
    .asteriscos = 73,
    .colunaAsteriscos = 9,
    .observacao = Observacao::Pedacos,
    .textoObservacao = TextoObservacao::Memo,
    .W = 126,
    .colunaObservacao = 9,
    .rodape = kRodapeCertificado,
};

// The guide's frame block: the parties of the row under the cursor, the seal
// number with the product's registration, the date a little to the right,
// and the origin establishment when the row has one.
constexpr CampoRodape kRodapeGuia[] = {
    {"F1", 24, 22, Campo::Notas},
    {"F2", 24, 52, Campo::Serie},
    {"F3", 24, 76, Campo::PesoPagina, kTexto, Todos, 15},
    {"F4", 24, 96, Campo::QuantidadePagina, kTexto, Todos, 10},
    {"F5", 24, 116, Campo::Temperatura},
    {"F6", 26, 86, Campo::RemetenteDaLinha},
    {"F7", 27, 86, Campo::Consignatario},
    {"extra", 28, 24, Campo::OrigemSePreenchida, kTexto, QuebraCorpo},
    {"extra", 28, 30, Campo::OrigemSePreenchida, kTexto, Todos & ~QuebraCorpo},
    {"F8", 28, 86, Campo::EmbarcadorDaLinha},
    {"F9", 29, 28, Campo::MeioTransporte},
    {"F10", 29, 86, Campo::Destino},
    {"F11", 30, 30, Campo::HoraLacreSempre},
    {"F12", 30, 86, Campo::LacreSif},
    {"F13", 31, 61, Campo::Vias},
    {"F14", 34, 78, Campo::Dia, kData},
    {"F15", 34, 88, Campo::Mes, kData},
    {"F16", 34, 128, Campo::AnoAA, kData},
};

// The observation is the memo followed by " X" pairs, cut to 8 of its lines:
// "OBS:" at column 5 keeps the label clear of the line that starts at 9.
constexpr Parametros kGuia{
    .partes = Partes::SoConsignatario,
    .data = Data::Hoje,
    .corpo = {.primeiraLinha = 11,
              .N = 12,
              .descricao = 9,
              .peso = 76,
              .quantidade = 97,
              .larguraQuantidade = 9,
              .natureza = 110},
    .fechamento = Fechamento::MemoOuEspaco,
    .asteriscos = 74,
    .colunaAsteriscos = 9,
    .observacao = Observacao::LinhasMemo,
    .linhas = {.enchimento = 584,
               .enchimentoSempre = true,
               .maximo = 8,
               .colunaRotulo = 5,
               .estiloRotulo = kData,
               .coluna = 9,
               .estilo = kData,
               .modo = LinhaMemo::Justifica,
               .largura = 74},
    .rodape = kRodapeGuia,
};

}  // namespace

void ImpressaoCertificadoSanitarioLorvenaNorte(TF_CertificadoInspecao*& Form) {
    fixed::ImpressaoFixa(*Form, kCertificado).Imprime();
}

void ImpressaoGuiaTransitoLorvenaNorte(TF_CertificadoInspecao*& Form) { fixed::ImpressaoFixa(*Form, kGuia).Imprime(); }

}  // namespace printing
