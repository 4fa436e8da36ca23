/*
 * Describes the Harlisk certificate as constant data and hands it to the shared compact printer,
 * which does the work. The table places the frame block's fields by line offset and column, and
 * the parameters set the body's lines and columns and point to that table. Weight and quantity use
 * columns 78 and 95 in both, so a column moved in one must be moved in the other to keep the
 * totals under their figures.
 */
#include "printing/compact/ImpressaoCertificadoSanitarioHarlisk.h"

#include "printing/compact/ImpressaoCompacta.h"

namespace printing {

namespace {

using namespace compact;

// ImprimeRodapeCertificadoHarlisk: lines from the block's first line p, the
// current line at the call; "CONTINUA..." follows on p + 1.
constexpr CampoRodape kCampos[] = {
    {"notas", 0, 20, Campo::Notas},
    {"serie", 0, 54, Campo::Serie},
    {"peso", 0, 78, Campo::PesoPagina},
    {"quantidade", 0, 95, Campo::QuantidadePagina},
    {"temperatura", 0, 111, Campo::Temperatura},
    {"ponto de embarque", 2, 25, Campo::PontoEmbarque},
    {"remetente", 2, 93, Campo::RemetenteGuardado},
    {"marca", 3, 24, Campo::Marca},
    {"consignatario", 3, 94, Campo::Consignatario},
    {"origem", 4, 28, Campo::Origem},
    {"embarcador", 4, 93, Campo::EmbarcadorGuardado},
    {"transporte", 5, 25, Campo::Rodoviario},
    {"destino", 5, 92, Campo::Destino},
    {"hora do lacre", 6, 29, Campo::HoraLacre},
    {"lacre", 6, 93, Campo::NumeroLacre},
    {"vias", 7, 61, Campo::ViasSePositivas},
    {"dia", 9, 95, Campo::Dia, kData},
    {"mes", 9, 105, Campo::Mes, kData},
    {"ano", 9, 134, Campo::AnoAA, kData},
};

constexpr BlocoRodape kRodape{.depois = 1, .campos = kCampos};

// The geometry holds the address of kRodape, which a constant may do because kRodape has static
// storage.
constexpr Parametros kHarlisk{
    .comestivel = Comestivel::SoRecusa,
    .marcadorComestivel = "/*PRG#8936*/",
    .partes = Partes::Guardadas,
    .geometria = {.primeiraLinha = 14,
                  .N = 10,
                  .descricao = 5,
                  .peso = 78,
                  .quantidade = 95,
                  .natureza = 111,
                  .colunaContinua = 125,
                  .rodape = &kRodape},
    .observacao = Observacao::TresComBranco,
    .W = 132,
    .colunaObservacao = 5,
    .data = DataRodape::Emissao,
};

}  // namespace

void ImpressaoCertificadoSanitarioHarlisk(TF_CertificadoInspecao*& Form) {
    // The pointer is dereferenced at once, so it must already point to a form.
    compact::ImpressaoCompacta(*Form, kHarlisk).Imprime();
}

}  // namespace printing
