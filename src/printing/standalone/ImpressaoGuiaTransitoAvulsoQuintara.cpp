#include "printing/standalone/ImpressaoGuiaTransitoAvulsoQuintara.h"

#include "printing/standalone/ImpressaoAvulsa.h"

namespace printing {

namespace {

using namespace standalone;

constexpr CampoRodape kRodape[] = {
    // clang-format off
    {27, 18, Campo::NotaFiscal},
    {27, 58, Campo::Serie},
    {27, 76, Campo::PesoPagina},
    {27, 96, Campo::VolumePagina},
    {27, 122, Campo::Temperatura},
    {29, 28, Campo::PontoEmbarque},
    {29, 84, Campo::Remetente},
    {31, 28, Campo::CarimboOficial},
    {31, 84, Campo::Consignatario},
    {32, 35, Campo::Origem},
    {32, 86, Campo::Embarcador},
    {34, 33, Campo::MeioTransporte},
    {34, 84, Campo::Destino},
    {35, 35, Campo::HoraLacre},
    {35, 84, Campo::LacreOrigem},
    {37, 74, Campo::Vias},
    {39, 72, Campo::Local},
    {39, 98, Campo::Dia, kData},
    {39, 110, Campo::Mes, kData},
    {39, 128, Campo::AnoAAAA, kData},
    // clang-format on
};

// The guide closes its items with asterisks only when an observation follows
// or the page still has room; it never marks a page "CONTINUA...".
constexpr Geometria kGuia{
    .primeiraLinha = 12,
    .N = 15,
    .M = 14,
    .descricao = 5,
    .peso = 76,
    .volume = 96,
    .larguraVolume = 9,
    .natureza = 115,
    .colunaAsteriscos = 5,
    .asteriscos = 74,
    .asteriscosSempre = false,
    .prefixoObservacao = "OBS:",
    .colunaObservacao = 5,
    .colunaContinua = 0,
    .rodape = kRodape,
};

}  // namespace

void ImpressaoGuiaTransitoAvulsoQuintara(TF_CertificadoInspecaoAvulsa*& Form) {
    standalone::ImpressaoAvulsa(*Form, kGuia).Imprime();
}

}  // namespace printing
