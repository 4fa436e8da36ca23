#include "printing/fullframe/ImpressaoGuiaTransitoTremosa.h"

#include "printing/fullframe/ImpressaoQuadroCompleto.h"

namespace printing {

namespace {

using namespace fullframe;

//                             edible     inedible
constexpr CampoQuadro kQuadro[] = {
    // clang-format off
    {Campo::Notas,            {36, 30},  {35, 30}},
    {Campo::Serie,            {36, 60},  {35, 60}},
    {Campo::PesoTotal,        {36, 80},  {35, 80}},
    {Campo::QuantidadeTotal,  {36, 103}, {35, 103}},
    {Campo::Temperatura,      {36, 122}, {35, 122}},
    {Campo::PontoEmbarque,    {38, 37},  {37, 37}},
    {Campo::Remetente,        {38, 107}, {37, 107}},
    {Campo::Marca,            {40, 37},  {39, 37}},
    {Campo::Consignatario,    {40, 107}, {39, 107}},
    {Campo::Origem,           {42, 49},  {42, 49}},
    {Campo::Embarcador,       {42, 107}, {42, 107}},
    {Campo::Transporte,       {44, 37},  {44, 36}},
    {Campo::Destino,          {44, 107}, {44, 107}},
    {Campo::HoraLacre,        {47, 49},  {46, 49}},
    {Campo::NumeroLacre,      {47, 107}, {46, 107}},
    {Campo::Vias,             {49, 104}, {48, 104}},
    {Campo::Local,            {51, 64},  {50, 64}},
    {Campo::Dia,              {51, 101}, {50, 101}},
    {Campo::Mes,              {51, 115}, {50, 115}},
    {Campo::Ano,              {51, 150}, {50, 150}},
    // clang-format on
};

// The year on the edible last page, first variant.
constexpr OutraColuna kOutrasColunas[] = {
    {Campo::Ano, Comestivel, UltimaPagina, 148, Variante::Primeira},
};

// clang-format off
constexpr Layout kGuia{
    .comestivel = {.F = 17, .N = 18, .L = 17, .O = 0,
                   .descricao = 8, .peso = 80, .quantidade = 103, .natureza = 122,
                   .W = 120, .colunaObservacao = 8},
    .naoComestivel = {.F = 17, .N = 17, .L = 16, .O = 0,
                      .descricao = 8, .peso = 80, .quantidade = 103, .natureza = 122,
                      .W = 120, .colunaObservacao = 8},
    .quadro = kQuadro,
    .outrasColunas = kOutrasColunas,
    .marcaLotes = MarcaLotes::UmaVez,
    .marcadorLotes = "",
    .dataFalta = DataFalta::Hoje,
};
// clang-format on

}  // namespace

// Lots are marked before the first body line prints, and only for the first row's order and
// product. Form must point to a live form.
void ImpressaoGuiaTransitoTremosa(TF_CertificadoInspecao*& Form) {
    // For 20 edible rows without an observation, row 19 breaks the page and that frame has the
    // year at column 150. The closing frame has it at 148 if IMPRIME_DADOS_CERTIFICADO is 1,
    // otherwise at 150 too.
    fullframe::ImpressaoQuadroCompleto(*Form, kGuia).Imprime();
}

}  // namespace printing
