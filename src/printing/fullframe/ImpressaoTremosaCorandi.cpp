#include "printing/fullframe/ImpressaoTremosaCorandi.h"

#include "printing/fullframe/ImpressaoQuadroCompleto.h"

namespace printing {

namespace {

using namespace fullframe;

// The certificate's frame block.
//                             edible     inedible
constexpr CampoQuadro kQuadro[] = {
    // clang-format off
    {Campo::Notas,            {29, 30},  {29, 30}},
    {Campo::Serie,            {29, 60},  {29, 60}},
    {Campo::PesoTotal,        {29, 85},  {29, 85}},
    {Campo::QuantidadeTotal,  {29, 106}, {29, 106}},
    {Campo::Temperatura,      {29, 132}, {29, 132}},
    {Campo::PontoEmbarque,    {33, 37},  {33, 37}},
    {Campo::Remetente,        {33, 106}, {33, 106}},
    {Campo::Marca,            {35, 37},  {35, 37}},
    {Campo::Consignatario,    {35, 106}, {35, 106}},
    {Campo::Origem,           {37, 40},  {37, 40}},
    {Campo::Embarcador,       {37, 106}, {37, 106}},
    {Campo::Transporte,       {39, 34},  {39, 34}},
    {Campo::Destino,          {39, 106}, {39, 106}},
    {Campo::HoraLacre,        {41, 49},  {41, 49}},
    {Campo::NumeroLacre,      {41, 106}, {41, 106}},
    {Campo::Vias,             {43, 85},  {43, 85}},
    {Campo::Local,            {47, 64},  {47, 62}},
    {Campo::Dia,              {47, 101}, {47, 101}},
    {Campo::Mes,              {47, 117}, {47, 117}},
    {Campo::Ano,              {47, 150}, {47, 150}},
    // clang-format on
};

// What the guide's frame block prints elsewhere.
constexpr OutraColuna kOutrasDaGuia[] = {
    // clang-format off
    {Campo::Remetente,     AmbosProgramas, TodosOsBlocos, 107},
    {Campo::Consignatario, AmbosProgramas, TodosOsBlocos, 107},
    {Campo::Embarcador,    AmbosProgramas, TodosOsBlocos, 107},
    {Campo::Transporte,    NaoComestivel,  TodosOsBlocos, 37},
    {Campo::Destino,       AmbosProgramas, TodosOsBlocos, 107},
    {Campo::NumeroLacre,   AmbosProgramas, TodosOsBlocos, 107},
    {Campo::Local,         NaoComestivel,  TodosOsBlocos, 64},
    {Campo::Ano,           Comestivel,     UltimaPagina,  148, Variante::Primeira},
    // clang-format on
};

// Both page programs, certificate and guide.
// clang-format off
constexpr ProgramaPagina kPrograma{.F = 17, .N = 12, .L = 11, .O = 0,
                                   .descricao = 8, .peso = 85, .quantidade = 106, .natureza = 130,
                                   .W = 120, .colunaObservacao = 8};
// clang-format on

constexpr Layout kCertificado{
    .comestivel = kPrograma,
    .naoComestivel = kPrograma,
    .quadro = kQuadro,
    .dataFalta = DataFalta::Hoje,
    .colunaPlaca = "PLACA_VEICULO",
};

// The columns in kOutrasDaGuia replace those of the shared table: an inedible guide prints Local
// at 64 where the table says 62, and the year moves from 150 to 148 only on the last edible page
// in the first variant. Lots are marked from the first row alone, before the row loop, and the
// empty marcadorLotes replaces a default that the certificate keeps.
constexpr Layout kGuia{
    .comestivel = kPrograma,
    .naoComestivel = kPrograma,
    .quadro = kQuadro,
    .outrasColunas = kOutrasDaGuia,
    .marcaLotes = MarcaLotes::UmaVez,
    .marcadorLotes = "",
    .dataFalta = DataFalta::Hoje,
    .colunaPlaca = "PLACA_VEICULO",
};

}  // namespace

void ImpressaoCertificadoSanitarioTremosaCorandi(TF_CertificadoInspecao*& Form) {
    // The run is a temporary that keeps references to the form and the layout, so Form must point
    // to a form that lives until Imprime returns.
    fullframe::ImpressaoQuadroCompleto(*Form, kCertificado).Imprime();
}

void ImpressaoGuiaTransitoTremosaCorandi(TF_CertificadoInspecao*& Form) {
    fullframe::ImpressaoQuadroCompleto(*Form, kGuia).Imprime();
}

}  // namespace printing
