/*
 * Fills the geometry of one certificate and prints it in a single run over the items typed on the
 * stand-alone form.
 */
#include "printing/standalone/ImpressaoCertificadoSanitarioAvulsoQuintara.h"

#include "printing/standalone/ImpressaoAvulsa.h"

namespace printing {

namespace {

using namespace standalone;

// The block starts below the last body line, 11 + 12 − 1 = 22, and is printed at every page break
// too, so its weight and volume are page totals.
constexpr CampoRodape kRodape[] = {
    // clang-format off
    {24, 22, Campo::NotaFiscal},
    {24, 52, Campo::Serie},
    {24, 76, Campo::PesoPagina},
    {24, 97, Campo::VolumePagina},
    {24, 116, Campo::Temperatura},
    {26, 86, Campo::Remetente},
    {27, 86, Campo::Consignatario},
    {28, 36, Campo::Origem},
    {28, 86, Campo::Embarcador},
    {29, 29, Campo::MeioTransporte},
    {29, 86, Campo::Destino},
    {30, 30, Campo::HoraLacre},
    {30, 86, Campo::LacreOrigem},
    {31, 61, Campo::Vias},
    {34, 76, Campo::Dia, kData},
    {34, 86, Campo::Mes, kData},
    {34, 126, Campo::AnoAA, kData},
    // clang-format on
};

constexpr Geometria kCertificado{
    .primeiraLinha = 11,
    .N = 12,
    .M = 12,
    .descricao = 9,
    .peso = 76,
    .volume = 97,
    .larguraVolume = 10,
    .natureza = 110,
    .colunaAsteriscos = 9,
    .asteriscos = 73,
    .asteriscosSempre = true,
    .prefixoObservacao = "",
    .colunaObservacao = 9,
    .colunaContinua = 124,
    .rodape = kRodape,
};

}  // namespace

void ImpressaoCertificadoSanitarioAvulsoQuintara(TF_CertificadoInspecaoAvulsa*& Form) {
    standalone::ImpressaoAvulsa(*Form, kCertificado).Imprime();
}

}  // namespace printing
