#include "printing/fullframe/ImpressaoCertificadoSanitarioTremosaMaritu.h"

#include "printing/fullframe/ImpressaoQuadroCompleto.h"

namespace printing {

namespace {

using namespace fullframe;

//                             edible     inedible
constexpr CampoQuadro kQuadro[] = {
    // clang-format off
    {Campo::Notas,            {38, 30},  {38, 30}},
    {Campo::Serie,            {38, 60},  {38, 60}},
    {Campo::PesoTotal,        {38, 77},  {38, 77}},
    {Campo::QuantidadeTotal,  {38, 100}, {38, 100}},
    {Campo::Temperatura,      {38, 132}, {38, 130}},
    {Campo::PontoEmbarque,    {40, 37},  {40, 37}},
    {Campo::Remetente,        {40, 110}, {40, 110}},
    {Campo::Marca,            {42, 37},  {42, 37}},
    {Campo::Consignatario,    {42, 112}, {42, 112}},
    {Campo::Origem,           {44, 40},  {44, 40}},
    {Campo::Embarcador,       {44, 112}, {44, 112}},
    {Campo::Transporte,       {46, 34},  {46, 34}},
    {Campo::Destino,          {46, 112}, {46, 112}},
    {Campo::HoraLacre,        {48, 49},  {48, 49}},
    {Campo::NumeroLacre,      {48, 112}, {48, 112}},
    {Campo::Vias,             {50, 90},  {50, 90}},
    {Campo::Local,            {53, 64},  {53, 62}},
    {Campo::Dia,              {53, 101}, {53, 101}},
    {Campo::Mes,              {53, 117}, {53, 117}},
    {Campo::Ano,              {53, 150}, {53, 150}},
    // clang-format on
};

// The frame blocks that print some fields three columns to the right: on the
// last page "DIVERSOS" and the report's consignee (inedible) or destination
// (edible), but not the typed ones; the seal number on the edible last page
// and at the inedible row loop's page breaks.
constexpr OutraColuna kOutrasColunas[] = {
    // clang-format off
    {Campo::Consignatario, NaoComestivel, UltimaPagina,    115, Variante::Ambas, Fonte::NaoDigitada},
    {Campo::Destino,       Comestivel,    UltimaPagina,    115, Variante::Ambas, Fonte::NaoDigitada},
    {Campo::NumeroLacre,   Comestivel,    UltimaPagina,    115},
    {Campo::NumeroLacre,   NaoComestivel, QuebraNasLinhas, 115},
    // clang-format on
};

// clang-format off
constexpr ProgramaPagina kPrograma{.F = 20, .N = 16, .L = 15, .O = 0,
                                   .descricao = 8, .peso = 77, .quantidade = 100, .natureza = 130,
                                   .W = 120, .colunaObservacao = 8};
// clang-format on

constexpr Layout kMaritu{
    .comestivel = kPrograma,
    .naoComestivel = kPrograma,
    .quadro = kQuadro,
    .outrasColunas = kOutrasColunas,
    .dataFalta = DataFalta::Hoje,
    .corteConsignatario = 36,
    .horaLacreZero = "XXXXXX",
    .formatoAno = "YY",
};

}  // namespace

void ImpressaoCertificadoSanitarioTremosaMaritu(TF_CertificadoInspecao*& Form) {
    fullframe::ImpressaoQuadroCompleto(*Form, kMaritu).Imprime();
}

}  // namespace printing
