#include "printing/fixed/ImpressaoCertificadoSanitarioVandrel.h"

#include "printing/fixed/ImpressaoFixa.h"

namespace printing {

namespace {

using namespace fixed;

// Lines 25 to 35. The page totals only in the last block; the embarkation
// point takes the transfer edit only in the block of a break among the rows.
constexpr CampoRodape kRodapeVandrel[] = {
    {"notas", 25, 22, Campo::Notas},
    {"serie", 25, 52, Campo::Serie},
    {"peso", 25, 68, Campo::PesoPagina, kTexto, Final, 15},
    {"quantidade", 25, 92, Campo::QuantidadePagina, kTexto, Final, 10},
    {"remetente", 27, 90, Campo::Remetente, kTexto, Todos, 0, &Formulario::edtRemetente},
    {"consignatario", 28, 90, Campo::Consignatario},
    {"marca", 28, 28, Campo::MarcaFantasia, kTexto, Todos, 0, &Formulario::edtMarca},
    {"origem", 29, 35, Campo::Origem, kTexto, Todos, 0, &Formulario::edtEstabelecimentoOrigem},
    {"embarcador", 29, 90, Campo::Embarcador, kTexto, Todos, 0, &Formulario::edtEmbarcador},
    {"placa", 30, 52, Campo::PlacaVeiculo},
    {"destino", 30, 90, Campo::Destino},
    {"hora", 31, 35, Campo::HoraLacre},
    {"lacre", 31, 90, Campo::NumeroLacre},
    {"vias", 33, 71, Campo::ViasSePositivas, kPadrao},
    {"embarque", 35, 54, Campo::PontoEmbarque, kData, QuebraCorpo, 21, &Formulario::edtPontoEmbarque},
    {"embarque", 35, 54, Campo::PontoEmbarque, kData, Todos & ~QuebraCorpo, 21},
    {"dia", 35, 92, Campo::Dia, kData},
    {"mes", 35, 102, Campo::Mes, kData},
    {"ano", 35, 132, Campo::AnoAA, kData},
};

// Everything on RDprint1; the byte-sized setting is made on RDprint2 all the
// same, and stays there.
constexpr Parametros kVandrel{
    .impressora = 1,
    .ajuste = {.impressora = 2, .margemEsquerda = 3},
    .partes = Partes::DigitadasComSif,
    .data = Data::EmissaoOuRelatorio,
    .corpo = {.primeiraLinha = 15, .N = 10, .descricao = 6, .peso = 68, .quantidade = 92, .natureza = 110},
    .colunaContinua = 124,
    .fechamento = Fechamento::MemoOuEspaco,
    .asteriscos = 73,
    .colunaAsteriscos = 6,
    .observacao = Observacao::PedacosSemFim,
    .textoObservacao = TextoObservacao::MemoEPedido,
    .W = 126,
    .colunaObservacao = 6,
    .colunaTemperatura = 6,
    .rodape = kRodapeVandrel,
};

// Lines 30 to 40 (the sheet's 29 to 35 one line lower, two columns left but
// the day). The block of the break before the third observation chunk names
// the company of the print as shipper.
constexpr CampoRodape kRodapePara[] = {
    {"notas", 30, 23, Campo::Notas},
    {"serie", 30, 53, Campo::Serie},
    {"peso", 30, 66, Campo::PesoPagina, kTexto, Todos, 15},
    {"quantidade", 30, 85, Campo::QuantidadePagina, kTexto, Todos, 10},
    {"remetente", 32, 88, Campo::Remetente, kTexto, Todos, 0, &Formulario::edtRemetente},
    {"consignatario", 33, 88, Campo::Consignatario},
    {"origem", 34, 36, Campo::Origem, kTexto, Todos, 0, &Formulario::edtEstabelecimentoOrigem},
    {"embarcador", 34, 88, Campo::Embarcador, kTexto, Todos & ~QuebraTerceiroPedaco, 0, &Formulario::edtEmbarcador},
    {"embarcador", 34, 88, Campo::EmbarcadorSifEmpresa, kTexto, QuebraTerceiroPedaco, 0, &Formulario::edtEmbarcador},
    {"placa", 35, 50, Campo::PlacaVeiculo},
    {"destino", 35, 88, Campo::Destino},
    {"hora", 36, 35, Campo::HoraLacre},
    {"lacre", 36, 88, Campo::NumeroLacre},
    {"dia", 40, 75, Campo::Dia, kData},
    {"mes", 40, 98, Campo::Mes, kData},
    {"ano", 40, 125, Campo::AnoAAAA, kData},
};

// Three chunks of the joined observation, the bare temperature after the third.
constexpr Parametros kVandrelPara{
    .impressora = 2,
    .ajuste = {.impressora = 2, .margemEsquerda = 3},
    .partes = Partes::DigitadasComSif,
    .data = Data::EmissaoOuRelatorio,
    .corpo = {.primeiraLinha = 15, .N = 14, .descricao = 4, .peso = 66, .quantidade = 85, .natureza = 108},
    .colunaContinua = 122,
    .fechamento = Fechamento::ObservacaoOuEspaco,
    .asteriscos = 73,
    .colunaAsteriscos = 4,
    .observacao = Observacao::Pedacos,
    .textoObservacao = TextoObservacao::MemoEPedido,
    .W = 126,
    .colunaObservacao = 4,
    .temperaturaAposTerceiro = true,
    .colunaTemperatura = 4,
    .rodape = kRodapePara,
};

}  // namespace

void ImpressaoCertificadoSanitarioVandrel(TF_CertificadoInspecao*& Form) {
    fixed::ImpressaoFixa(*Form, kVandrel).Imprime();
}

void ImpressaoCertificadoSanitarioVandrelPara(TF_CertificadoInspecao*& Form) {
    fixed::ImpressaoFixa(*Form, kVandrelPara).Imprime();
}

}  // namespace printing
