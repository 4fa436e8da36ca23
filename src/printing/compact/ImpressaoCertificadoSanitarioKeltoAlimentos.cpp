/*
 * Sets out the Kelto certificate as constants for the shared compact printer: a table of frame
 * fields, the block that holds it and the parameters of the page. Weight, quantity and the next
 * column stand at 75, 95 and 120 in the body as in the block's first line, so these pairs must
 * move together. The consignee limit is given twice, once for the kept name and once for the frame
 * block, and both need the same change.
 */
#include "printing/compact/ImpressaoCertificadoSanitarioKeltoAlimentos.h"

#include "printing/compact/ImpressaoCompacta.h"

namespace printing {

namespace {

using namespace compact;

// ImprimeRodapeCertificadoKelto: the block first moves down one line and
// prints from there (p); "CONTINUA..." follows on p + 1.
constexpr CampoRodape kCampos[] = {
    {"notas", 0, 25, Campo::Notas},
    {"serie", 0, 55, Campo::Serie},
    {"peso", 0, 75, Campo::PesoPagina},
    {"quantidade", 0, 95, Campo::QuantidadePagina},
    {"temperatura", 0, 120, Campo::Temperatura},
    {"ponto de embarque", 2, 25, Campo::PontoEmbarque},
    {"remetente", 2, 87, Campo::RemetenteGuardado},
    {"marca", 3, 23, Campo::Marca},
    {"consignatario", 3, 89, Campo::Consignatario},
    {"origem", 4, 32, Campo::Origem},
    {"embarcador", 4, 88, Campo::EmbarcadorGuardado},
    {"transporte", 5, 25, Campo::Rodoviario},
    {"destino", 5, 84, Campo::Destino},
    {"hora do lacre", 6, 32, Campo::HoraLacre},
    {"lacre", 6, 87, Campo::NumeroLacre},
    {"vias", 7, 64, Campo::ViasSePositivas},
    {"dia", 10, 87, Campo::Dia, kData},
    {"mes", 10, 95, Campo::Mes, kData},
    {"ano", 10, 132, Campo::AnoAA, kData},
};

// With the current line at 30, the notes go on 31 and the date, ten lines further, on 41.
constexpr BlocoRodape kRodape{.antes = 1, .depois = 1, .campos = kCampos};

// The official form has room for 34 characters of the consignee.
constexpr Parametros kKelto{
    .comestivel = Comestivel::SoRecusa,
    .marcadorComestivel = "/*PRG#8992*/",
    .partes = Partes::Guardadas,
    .corteConsignatarioGuardado = 34,
    .corteConsignatarioRodape = 34,
    .geometria = {.primeiraLinha = 12,
                  .N = 11,
                  .descricao = 7,
                  .peso = 75,
                  .quantidade = 95,
                  .natureza = 120,
                  .colunaContinua = 125,
                  .rodape = &kRodape},
    .observacao = Observacao::TresComBranco,
    .W = 130,
    .colunaObservacao = 7,
    .data = DataRodape::Emissao,
};

}  // namespace

void ImpressaoCertificadoSanitarioKeltoAlimentos(TF_CertificadoInspecao*& Form) {
    // The form must exist before this call, as the pointer is dereferenced without a test.
    compact::ImpressaoCompacta(*Form, kKelto).Imprime();
}

}  // namespace printing
