/*
 * Prints a transit guide by giving ImpressaoCompacta one constant set of parameters: a single body
 * geometry, a frame block with its field table, and the rules for the observation and the date.
 * Control passes straight from the exported function to Imprime, with nothing decided here at run
 * time. The block's position depends on the body's first line and row count, so these values
 * belong together.
 */
#include "printing/compact/ImpressaoGuiaTransitoKeltoAlimentos.h"

#include "printing/compact/ImpressaoCompacta.h"

namespace printing {

namespace {

using namespace compact;

// ImprimeRodapeGuiaKelto: from the line right after the body (line 24 of a
// full page), without moving it.
constexpr CampoRodape kCampos[] = {
    {"G1", 24, 33, Campo::Notas},
    {"G2", 24, 64, Campo::Serie},
    {"G3", 24, 75, Campo::PesoPagina},
    {"G4", 24, 95, Campo::QuantidadePagina},
    {"G5", 24, 119, Campo::Temperatura},
    {"G6", 25, 36, Campo::PontoEmbarque},
    {"G7", 25, 100, Campo::RemetenteGuardado},
    {"G8", 26, 34, Campo::Marca, kTexto, 0, 30, Outra::Transferencia},
    {"G9", 26, 104, Campo::Consignatario},
    {"G10", 27, 44, Campo::Origem},
    {"G11", 27, 102, Campo::EmbarcadorGuardado},
    {"G12", 28, 36, Campo::Rodoviario},
    {"G13", 28, 97, Campo::Destino},
    {"G14", 29, 45, Campo::HoraLacre},
    {"G15", 29, 101, Campo::NumeroLacre},
    {"G16", 30, 87, Campo::ViasSePositivas},
    {"G17", 33, 38, Campo::CidadeDaLinhaVirgula, kData},
    {"G18", 33, 84, Campo::Dia, kData},
    {"G19", 33, 95, Campo::Mes, kData},
    {"G20", 33, 132, Campo::AnoAA, kData},
};

constexpr BlocoRodape kRodape{.ancora = 24, .campos = kCampos};

// One geometry whatever ModeloGuia holds; a typed consignee is cut to the
// form's 34 characters.
constexpr Parametros kKelto{
    .partes = Partes::Guardadas,
    .corteConsignatarioRodape = 34,
    .geometria = {.primeiraLinha = 12,
                  .N = 12,
                  .descricao = 13,
                  .peso = 75,
                  .quantidade = 95,
                  .natureza = 119,
                  .colunaContinua = 125,
                  .rodape = &kRodape},
    .observacao = Observacao::Tres,
    .W = 125,
    .colunaObservacao = 13,
    .data = DataRodape::Emissao,
};

}  // namespace

// The form behind the pointer must exist: it is dereferenced without a test.
void ImpressaoGuiaTransitoKeltoAlimentos(TF_CertificadoInspecao*& Form) {
    compact::ImpressaoCompacta(*Form, kKelto).Imprime();
}

}  // namespace printing
