#include "printing/fullframe/ImpressaoCertificadoSanitarioNerolia.h"

#include "printing/fullframe/ImpressaoQuadroCompleto.h"

namespace printing {

namespace {

using namespace fullframe;

// Columns before the offset of 4.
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
    {Campo::Local,            {49, 53},  {49, 62}},
    {Campo::Dia,              {49, 92},  {49, 101}},
    {Campo::Mes,              {49, 108}, {49, 115}},
    {Campo::Ano,              {49, 142}, {49, 150}},
    // clang-format on
};

// The inedible certificates of two companies name a fixed shipper firm.
constexpr EmbarcadorFixo kEmbarcadores[] = {
    {NaoComestivel, 2, "FRIGORIFICO SARVEDO S/A"},
    {NaoComestivel, 6, "IND. COM. ALIM. NOVA LUMBRETO LTDA"},
};

// clang-format off
constexpr Layout kNerolia{
    .comestivel = {.F = 18, .N = 16, .L = 15, .O = 4,
                   .descricao = 8, .peso = 80, .quantidade = 103, .natureza = 122,
                   .W = 120, .colunaObservacao = 8, .segundaDataHoje = TodosOsBlocos},
    .naoComestivel = {.F = 18, .N = 14, .L = 13, .O = 4,
                      .descricao = 8, .peso = 78, .quantidade = 100, .natureza = 119,
                      .W = 120, .colunaObservacao = 8, .segundaDataHoje = TodosOsBlocos},
    .quadro = kQuadro,
    .marcadorLotes = "/*PRG# 8159*/",
    .memoAparado = false,
    .embarcadoresFixos = kEmbarcadores,
};
// clang-format on

}  // namespace

// Form is dereferenced here, so it must point to a live form. The fixed shipper goes by the first
// row's company code and wins over a typed shipper, but with CheckBox2 ticked the frame prints
// edtEmbarcador instead.
void ImpressaoCertificadoSanitarioNerolia(TF_CertificadoInspecao*& Form) {
    fullframe::ImpressaoQuadroCompleto(*Form, kNerolia).Imprime();
}

}  // namespace printing
