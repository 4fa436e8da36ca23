#include "printing/compact/ImpressaoGuiaTransitoVastoni.h"

#include "printing/compact/ImpressaoCompacta.h"

namespace printing {

namespace {

using namespace compact;

// ImprimeRodapeGuiaVastoni, on the lines of a full page: the block moves one
// line below the body and starts there (line 26).
constexpr CampoRodape kCampos[] = {
    {"G1", 26, 20, Campo::Notas},
    {"G2", 26, 53, Campo::Serie},
    {"G3", 26, 77, Campo::PesoPagina},
    {"G4", 26, 97, Campo::QuantidadePagina},
    {"G5", 26, 114, Campo::Temperatura},
    {"G6", 28, 34, Campo::PontoEmbarque},
    {"G7", 28, 90, Campo::RemetenteDaLinha},
    {"G8", 29, 34, Campo::Marca},
    {"G9", 29, 90, Campo::Consignatario},
    {"G10", 30, 34, Campo::Origem},
    {"G11", 30, 90, Campo::EmbarcadorDaLinha},
    {"G12", 31, 34, Campo::Rodoviario},
    {"G13", 31, 90, Campo::Destino},
    {"G14", 32, 34, Campo::HoraLacre},
    {"G15", 32, 90, Campo::NumeroLacre},
    {"G16", 34, 70, Campo::Vias},
    {"G18", 36, 95, Campo::Dia, kData},
    {"G19", 36, 108, Campo::Mes, kData},
    {"G20", 36, 131, Campo::AnoAA, kData},
};

constexpr BlocoRodape kRodape{.ancora = 26, .antes = 1, .campos = kCampos};

// The edible query only refuses a print without products: edible and
// inedible products share the form.
constexpr Parametros kVastoni{
    .comestivel = Comestivel::SoRecusa,
    .marcadorComestivel = "/*PRG#8637*/",
    .partes = Partes::PrimeiraLinha,
    .geometria = {.primeiraLinha = 15,
                  .N = 10,
                  .descricao = 5,
                  .peso = 77,
                  .quantidade = 97,
                  .natureza = 114,
                  .colunaContinua = 125,
                  .rodape = &kRodape},
    .observacao = Observacao::Tres,
    .W = 132,
    .colunaObservacao = 5,
    .data = DataRodape::Hoje,
};

}  // namespace

void ImpressaoGuiaTransitoVastoni(TF_CertificadoInspecao*& Form) {
    compact::ImpressaoCompacta(*Form, kVastoni).Imprime();
}

}  // namespace printing
