#pragma once
// The entry points the host knows by name. A module build may not have all of
// them yet; the host calls only those it finds.
#include <array>

namespace host {

inline constexpr std::array<const char*, 41> kModuleExports = {
    "DBSync",
    "LibExit",
    "Ex_F_FechamentoFreteVendas",
    "ex_impressao_certificado_sanitario_avulso_quintara",
    "ex_impressao_certificado_sanitario_lorvena",
    "ex_impressao_certificado_sanitario_lorvenanorte",
    "ex_impressao_certificado_sanitario_quintara",
    "ex_impressao_certificado_sanitario_vastoni",
    "ex_impressao_certificado_sanitario_tremosa",
    "ex_impressao_certificado_sanitario_tremosa_corandi",
    "ex_impressao_certificado_sanitario_tremosa_maritu",
    "ex_ImpressaoCertificadoSanitarioTremosaUbatem",
    "ex_impressao_certificado_sanitario_vandrel",
    "ex_impressao_certificado_sanitario_vandrel_para",
    "ex_impressao_certificado_sanitario_cambrio",
    "ex_impressao_certificado_sanitario_nerolia",
    "ex_impressao_certificado_sanitario_ostrani",
    "ex_impressao_certificado_sanitario_felmira",
    "ex_impressao_certificado_sanitario_ruvenzo",
    "ex_impressao_certificado_sanitario_harlisk",
    "ex_impressao_certificado_sanitario_kelto_alimentos",
    "ex_impressao_guia_transito_avulso_quintara",
    "ex_impressao_guia_transito_lorvena",
    "ex_impressao_guia_transito_lorvenanorte",
    "ex_impressao_guia_transito_salvena",
    "ex_impressao_guia_transito_quintara",
    "ex_ImpressaoGuiaTransitoVastoni",
    "ex_impressao_guia_transito_mirefa",
    "ex_impressao_guia_transito_tremosa",
    "ex_impressao_guia_transito_tremosa_corandi",
    "ex_ImpressaoGuiaTransitoTremosaUbatem",
    "ex_impressao_guia_transito_tessaly",
    "ex_impressao_guia_transito_vandrel",
    "ex_impressao_guia_transito_vandrel_para",
    "ex_ImpressaoGuiaTransitoGualtro",
    "ex_impressao_guia_transito_gualtro_perdanos",
    "ex_impressao_guia_transito_ubatem",
    "ex_impressao_guia_transito_ostrani",
    "ex_impressao_guia_transito_ruvenzo",
    "ex_impressao_guia_transito_harlisk",
    "ex_impressao_guia_transito_kelto_alimentos",
};

}  // namespace host
