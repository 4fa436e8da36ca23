#include "printing/fullframe/ImpressaoGuiaTransitoSalvena.h"

#include "printing/fullframe/ImpressaoQuadroCompleto.h"

namespace printing {

namespace {

using namespace fullframe;

// Columns before the offset of −7. The place-and-date line stands one line
// below the page length the guide sets; the printer takes it.
//                             edible     inedible
constexpr CampoQuadro kQuadro[] = {
    // clang-format off
    {Campo::Notas,            {33, 25},  {33, 25}},
    {Campo::Serie,            {33, 48},  {33, 48}},
    {Campo::PesoTotal,        {33, 75},  {33, 75}},
    {Campo::QuantidadeTotal,  {33, 93},  {33, 93}},
    {Campo::Temperatura,      {33, 122}, {33, 122}},
    {Campo::PontoEmbarque,    {36, 29},  {36, 29}},
    {Campo::Remetente,        {36, 90},  {36, 90}},
    {Campo::Marca,            {38, 29},  {38, 29}},
    {Campo::Consignatario,    {38, 90},  {38, 90}},
    {Campo::Origem,           {40, 39},  {40, 39}},
    {Campo::Embarcador,       {40, 90},  {40, 90}},
    {Campo::Transporte,       {42, 32},  {42, 32}},
    {Campo::Destino,          {42, 90},  {42, 90}},
    {Campo::HoraLacre,        {44, 49},  {44, 49}},
    {Campo::NumeroLacre,      {44, 90},  {44, 90}},
    {Campo::Vias,             {46, 88},  {46, 88}},
    {Campo::Local,            {49, 40},  {49, 40}},
    {Campo::Dia,              {49, 80},  {49, 80}},
    {Campo::Mes,              {49, 90},  {49, 90}},
    {Campo::Ano,              {49, 130}, {49, 130}},
    // clang-format on
};

// Both page programs print the same page.
// clang-format off
constexpr ProgramaPagina kPrograma{.F = 17, .N = 14, .L = 13, .O = -7,
                                   .descricao = 8, .peso = 75, .quantidade = 93, .natureza = 115,
                                   .W = 131, .colunaObservacao = 8};
// clang-format on

// clang-format off
constexpr Layout kSalvena{
    .comestivel = kPrograma,
    .naoComestivel = kPrograma,
    .quadro = kQuadro,
    .marcaLotes = MarcaLotes::UmaVez,
    .marcadorLotes = "",
    .ajusteImpressora = {.momento = AjusteImpressora::AntesDaConsulta,
                         .linhas = 48, .colunas = 136, .primeiro = 1, .segundo = 3},
};
// clang-format on

}  // namespace

void ImpressaoGuiaTransitoSalvena(TF_CertificadoInspecao*& Form) {
    fullframe::ImpressaoQuadroCompleto(*Form, kSalvena).Imprime();
}

}  // namespace printing
