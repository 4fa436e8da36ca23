/*
 * Prints a transit guide from constant data: two field tables give line and column for each piece
 * of the frame block, two blocks anchor the tables to the body, and one Parametros ties a block to
 * each of its two geometries. The exported function passes the form and that constant to
 * ImpressaoCompacta, whose Imprime does the printing. The layout is therefore changed in the
 * tables, and a geometry and its block have to be changed together, because the body's length
 * decides where the block begins.
 */
#include "printing/compact/ImpressaoGuiaTransitoHarlisk.h"

#include "printing/compact/ImpressaoCompacta.h"

namespace printing {

namespace {

using namespace compact;

// Both blocks move one line below the body, print their first line there and
// move one line more, where "CONTINUA..." follows. Lines as on a full page.

// ImprimeRodapeGuiaHarliskModelo2 (ModeloGuia 0).
constexpr CampoRodape kCamposModelo2[] = {
    {"G1", 25, 25, Campo::Notas},
    {"G2", 25, 57, Campo::Serie},
    {"G3", 25, 70, Campo::PesoPagina},
    {"G4", 25, 90, Campo::QuantidadePagina},
    {"G5", 25, 110, Campo::Temperatura},
    {"G6", 27, 32, Campo::PontoEmbarque},
    {"G7", 27, 92, Campo::RemetenteGuardado},
    {"G8", 28, 30, Campo::Marca},
    {"G9", 28, 97, Campo::Consignatario},
    {"G10", 29, 37, Campo::Origem},
    {"G11", 29, 95, Campo::EmbarcadorDaLinha},
    {"G12", 30, 30, Campo::SoRodoviario},
    {"G12", 30, 55, Campo::Embarcador},
    {"G13", 30, 90, Campo::Destino},
    {"G14", 31, 39, Campo::HoraLacre},
    {"G15", 31, 92, Campo::NumeroLacre},
    {"G16", 33, 78, Campo::ViasSePositivas},
    {"G17", 35, 50, Campo::CidadeDaLinhaVirgula, kData},
    {"G18", 35, 95, Campo::Dia, kData},
    {"G19", 35, 108, Campo::Mes, kData},
    {"G20", 35, 134, Campo::AnoAA, kData},
};

// ImprimeRodapeGuiaHarliskModelo1 (any other ModeloGuia).
constexpr CampoRodape kCamposModelo1[] = {
    {"G1", 29, 32, Campo::Notas},
    {"G2", 29, 63, Campo::Serie},
    {"G3", 29, 70, Campo::PesoPagina},
    {"G4", 29, 90, Campo::QuantidadePagina},
    {"G5", 29, 114, Campo::Temperatura},
    {"G6", 31, 27, Campo::PontoEmbarque},
    {"G7", 31, 98, Campo::RemetenteGuardado},
    {"G8", 33, 26, Campo::Marca},
    {"G9", 33, 103, Campo::Consignatario},
    {"G10", 35, 35, Campo::Origem},
    {"G11", 35, 102, Campo::EmbarcadorGuardado},
    {"G12", 37, 28, Campo::Rodoviario},
    {"G13", 37, 97, Campo::Destino},
    {"G14", 39, 36, Campo::HoraLacre},
    {"G15", 39, 100, Campo::NumeroLacre},
    {"G16", 41, 75, Campo::ViasSePositivas},
    {"G17", 49, 50, Campo::CidadeDaLinhaVirgula, kData},
    {"G18", 49, 92, Campo::Dia, kData},
    {"G19", 49, 103, Campo::Mes, kData},
    {"G20", 49, 134, Campo::AnoAA, kData},
};

constexpr BlocoRodape kModelo2{.ancora = 25, .antes = 1, .depois = 1, .campos = kCamposModelo2};
// The same sum for the alternative geometry: 16 + 12 + 1 = 29. This table is not a shifted copy of
// the other one: it spans 20 lines instead of 10, prints G12 once instead of twice and takes G11
// from another field.
constexpr BlocoRodape kModelo1{.ancora = 29, .antes = 1, .depois = 1, .campos = kCamposModelo1};

// ModeloGuia is read once: the whole guide takes one geometry and its block.
constexpr Parametros kHarlisk{
    .partes = Partes::Guardadas,
    .escolha = Escolha::PorModeloGuia,
    .geometria = {.primeiraLinha = 15,
                  .N = 9,
                  .descricao = 8,
                  .peso = 70,
                  .quantidade = 90,
                  .natureza = 110,
                  .colunaContinua = 125,
                  .rodape = &kModelo2},
    .alternativa = {.primeiraLinha = 16,
                    .N = 12,
                    .descricao = 8,
                    .peso = 70,
                    .quantidade = 90,
                    .natureza = 114,
                    .colunaContinua = 125,
                    .rodape = &kModelo1},
    .observacao = Observacao::Tres,
    .W = 128,
    .colunaObservacao = 8,
    .data = DataRodape::Emissao,
};

}  // namespace

// Form must point to an existing form, since it is dereferenced at once; the caller's pointer is
// left unchanged.
void ImpressaoGuiaTransitoHarlisk(TF_CertificadoInspecao*& Form) {
    compact::ImpressaoCompacta(*Form, kHarlisk).Imprime();
}

}  // namespace printing
