#include "printing/fullframe/ImpressaoCertificadoSanitarioTremosa.h"

#include "printing/fullframe/ImpressaoQuadroCompleto.h"

namespace printing {

namespace {

using namespace fullframe;

//                             edible     inedible
constexpr CampoQuadro kQuadro[] = {
    // clang-format off
    {Campo::Notas,            {35, 30},  {34, 30}},
    {Campo::Serie,            {35, 60},  {34, 60}},
    {Campo::PesoTotal,        {35, 80},  {34, 78}},
    {Campo::QuantidadeTotal,  {35, 103}, {34, 100}},
    {Campo::Temperatura,      {35, 122}, {34, 120}},
    {Campo::PontoEmbarque,    {37, 37},  {36, 37}},
    {Campo::Remetente,        {37, 106}, {36, 106}},
    {Campo::Marca,            {39, 37},  {38, 37}},
    {Campo::Consignatario,    {39, 106}, {38, 106}},
    {Campo::Origem,           {41, 49},  {40, 49}},
    {Campo::Embarcador,       {41, 106}, {40, 106}},
    {Campo::Transporte,       {43, 36},  {42, 36}},
    {Campo::Destino,          {43, 106}, {42, 106}},
    {Campo::HoraLacre,        {45, 49},  {45, 49}},
    {Campo::NumeroLacre,      {45, 106}, {45, 106}},
    {Campo::Vias,             {47, 99},  {47, 95}},
    {Campo::Local,            {50, 64},  {49, 62}},
    {Campo::Dia,              {50, 101}, {49, 101}},
    {Campo::Mes,              {50, 115}, {49, 115}},
    {Campo::Ano,              {50, 150}, {49, 150}},
    // clang-format on
};

// clang-format off
constexpr Layout kTremosa{
    .comestivel = {.F = 16, .N = 18, .L = 17, .O = 0,
                   .descricao = 8, .peso = 80, .quantidade = 103, .natureza = 122,
                   .W = 120, .colunaObservacao = 8},
    .naoComestivel = {.F = 19, .N = 14, .L = 13, .O = 0,
                      .descricao = 8, .peso = 78, .quantidade = 100, .natureza = 119,
                      .W = 120, .colunaObservacao = 8},
    .quadro = kQuadro,
};
// clang-format on

}  // namespace

// Form must not be null, as it is dereferenced at once.
void ImpressaoCertificadoSanitarioTremosa(TF_CertificadoInspecao*& Form) {
    fullframe::ImpressaoQuadroCompleto(*Form, kTremosa).Imprime();
}

}  // namespace printing
