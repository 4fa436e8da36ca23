#pragma once
// The frame block of the Ostrani certificate and guide (ImprimeRodapeCertificadoOstrani,
// ImprimeRodapeGuiaOstrani): the same fields on the same fixed lines of the
// official form, whatever line the body ended on.
#include "printing/compact/ImpressaoCompacta.h"

namespace printing::compact {

inline constexpr CampoRodape kCamposRodapeOstrani[] = {
    {"G1", 38, 20, Campo::Notas},
    {"G2", 38, 78, Campo::Serie},
    {"G3", 38, 93, Campo::PesoPagina},  // no quantity total
    {"G5", 38, 130, Campo::Temperatura},
    {"G6", 41, 29, Campo::PontoEmbarque},
    {"G7", 41, 96, Campo::RemetenteGuardado},
    {"G8", 42, 28, Campo::Marca},
    {"G9", 42, 98, Campo::Consignatario},
    {"G10", 43, 35, Campo::OrigemSoMetodoC},
    {"G11", 43, 95, Campo::EmbarcadorGuardado},
    {"G12", 44, 28, Campo::MeioTransporte},
    {"G13", 44, 93, Campo::Destino},
    {"G14", 45, 43, Campo::HoraLacre},
    {"G15", 46, 25, Campo::NumeroLacre},
    {"G16", 47, 94, Campo::ViasSePositivas},
    {"G17", 51, 67, Campo::CidadeDaLinha, kData},
    {"G18", 51, 115, Campo::Dia, kData},
    {"G19", 51, 124, Campo::Mes, kData},
    {"G20", 51, 152, Campo::AnoAAAA, kData},
};

inline constexpr BlocoRodape kRodapeOstrani{.fixo = true, .campos = kCamposRodapeOstrani};

}  // namespace printing::compact
