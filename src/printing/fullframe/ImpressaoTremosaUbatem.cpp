#include "printing/fullframe/ImpressaoTremosaUbatem.h"

#include "printing/fullframe/ImpressaoQuadroCompleto.h"

namespace printing {

namespace {

using namespace fullframe;

//                             edible     inedible
constexpr CampoQuadro kQuadro[] = {
    // clang-format off
    {Campo::Notas,            {35, 30},  {35, 30}},
    {Campo::Serie,            {35, 60},  {35, 60}},
    {Campo::PesoTotal,        {35, 80},  {35, 80}},
    {Campo::QuantidadeTotal,  {35, 103}, {35, 103}},
    {Campo::Temperatura,      {35, 122}, {35, 122}},
    {Campo::PontoEmbarque,    {37, 37},  {37, 37}},
    {Campo::Remetente,        {37, 106}, {37, 106}},
    {Campo::Marca,            {39, 37},  {39, 37}},
    {Campo::Consignatario,    {39, 106}, {39, 106}},
    {Campo::Origem,           {41, 49},  {41, 49}},
    {Campo::Embarcador,       {41, 106}, {41, 106}},
    {Campo::Transporte,       {43, 36},  {43, 36}},
    {Campo::Destino,          {43, 106}, {43, 106}},
    {Campo::HoraLacre,        {45, 49},  {45, 49}},
    {Campo::NumeroLacre,      {45, 106}, {45, 106}},
    {Campo::Vias,             {47, 99},  {47, 99}},
    {Campo::Local,            {50, 64},  {50, 64}},
    {Campo::Dia,              {50, 101}, {50, 101}},
    {Campo::Mes,              {50, 115}, {50, 115}},
    {Campo::Ano,              {50, 150}, {50, 150}},
    // clang-format on
};

// The guide's year on the edible last page, first variant.
constexpr OutraColuna kOutrasDaGuia[] = {
    {Campo::Ano, Comestivel, UltimaPagina, 148, Variante::Primeira},
};

// Both page programs, certificate and guide.
// clang-format off
constexpr ProgramaPagina kPrograma{.F = 16, .N = 18, .L = 17, .O = 0,
                                   .descricao = 8, .peso = 80, .quantidade = 103, .natureza = 122,
                                   .W = 120, .colunaObservacao = 8};
// clang-format on

constexpr Layout kCertificado{
    .comestivel = kPrograma,
    .naoComestivel = kPrograma,
    .quadro = kQuadro,
    .marcadorLotes = "/*PRG# 8274*/",
    .marcadorAtualizacao = "/*PRG# 8274*/",
    .dataFalta = DataFalta::Hoje,
};

// Differs from the certificate in marking lots once, from the first row, in a marker that also
// goes into the edible query, and in one column: the year prints at 148 on the last edible page of
// the first variant and at 150 elsewhere. The initializers must keep the member order of Layout,
// or the file does not compile.
constexpr Layout kGuia{
    .comestivel = kPrograma,
    .naoComestivel = kPrograma,
    .quadro = kQuadro,
    .outrasColunas = kOutrasDaGuia,
    .marcaLotes = MarcaLotes::UmaVez,
    .marcadorComestivel = "/*PRG# 8273*/",
    .marcadorLotes = "/*PRG# 8273*/",
    .marcadorAtualizacao = "/*PRG# 8273*/",
    .dataFalta = DataFalta::Hoje,
};

}  // namespace

void ImpressaoCertificadoSanitarioTremosaUbatem(TF_CertificadoInspecao*& Form) {
    // kCertificado leaves marcaLotes at PorLinha, so this run marks the order and product of every
    // printed row.
    fullframe::ImpressaoQuadroCompleto(*Form, kCertificado).Imprime();
}

void ImpressaoGuiaTransitoTremosaUbatem(TF_CertificadoInspecao*& Form) {
    fullframe::ImpressaoQuadroCompleto(*Form, kGuia).Imprime();
}

}  // namespace printing
