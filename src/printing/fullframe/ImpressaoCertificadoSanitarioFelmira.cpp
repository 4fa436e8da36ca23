#include "printing/fullframe/ImpressaoCertificadoSanitarioFelmira.h"

#include "printing/fullframe/ImpressaoQuadroCompleto.h"

namespace printing {

namespace {

using namespace fullframe;

// The inedible temperature shares line 39 with the embarkation point and the
// sender, which print after it.
//                             edible     inedible
constexpr CampoQuadro kQuadro[] = {
    // clang-format off
    {Campo::Notas,            {37, 30},  {36, 30}},
    {Campo::Serie,            {37, 60},  {36, 60}},
    {Campo::PesoTotal,        {37, 80},  {36, 78}},
    {Campo::QuantidadeTotal,  {37, 103}, {36, 100}},
    {Campo::Temperatura,      {37, 122}, {39, 120}},
    {Campo::PontoEmbarque,    {40, 37},  {39, 37}},
    {Campo::Remetente,        {40, 106}, {39, 106}},
    {Campo::Marca,            {41, 37},  {41, 37}},
    {Campo::Consignatario,    {41, 110}, {41, 106}},
    {Campo::Origem,           {43, 49},  {43, 49}},
    {Campo::Embarcador,       {43, 110}, {43, 106}},
    {Campo::Transporte,       {44, 36},  {45, 36}},
    {Campo::Destino,          {44, 106}, {45, 106}},
    {Campo::HoraLacre,        {44, 49},  {45, 49}},
    {Campo::NumeroLacre,      {45, 106}, {47, 110}},
    {Campo::Vias,             {47, 88},  {50, 88}},
    {Campo::Local,            {53, 64},  {53, 52}},
    {Campo::Dia,              {53, 101}, {53, 86}},
    {Campo::Mes,              {53, 115}, {53, 105}},
    {Campo::Ano,              {53, 150}, {53, 140}},
    // clang-format on
};

// clang-format off
constexpr Layout kFelmira{
    // The edible page breaks date their frame blocks today in the second
    // variant; its last page and every inedible page, the issue date.
    .comestivel = {.F = 20, .N = 16, .L = 15, .O = 0,
                   .descricao = 8, .peso = 80, .quantidade = 103, .natureza = 122,
                   .W = 120, .colunaObservacao = 8, .segundaDataHoje = QuebraNasLinhas | QuebraNaCauda},
    .naoComestivel = {.F = 24, .N = 11, .L = 10, .O = 0,
                      .descricao = 8, .peso = 78, .quantidade = 100, .natureza = 119,
                      .W = 120, .colunaObservacao = 8},
    .quadro = kQuadro,
    .marcadorLotes = "/*PRG# 8165*/",
    .memoAparado = false,
    .colunaPlaca = "PLACA_VEICULO",
    .remetenteFixo = "FRIGORIFICO FELMIRA LTDA",
    .origemComEdtSIF = false,
    .ajusteImpressora = {.momento = AjusteImpressora::DepoisDaConsulta,
                         .linhas = 57, .colunas = 155, .primeiro = 1, .segundo = 4},
};
// clang-format on

}  // namespace

void ImpressaoCertificadoSanitarioFelmira(TF_CertificadoInspecao*& Form) {
    fullframe::ImpressaoQuadroCompleto(*Form, kFelmira).Imprime();
}

}  // namespace printing
