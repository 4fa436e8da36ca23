/*
 * Pairs each export name with the kind of call it takes, in a table fixed at compile time, and
 * looks names up in it by exact text. ModuleLoader::Exports walks the same table from top to
 * bottom and keeps the names that dlsym finds, so the order of the rows is the order in which a
 * module's exports are listed. A row says only that the host knows the name; whether the loaded
 * module has it is settled by the symbol lookup.
 */
#pragma once
// The entry points the host knows by name, with what each one takes. A module
// build may not have all of them yet; the host calls only those it finds, and
// a print command only through an export that prints its form.
#include <array>
#include <string_view>

namespace host {

// dlsym returns an untyped address, so the compiler cannot compare a row's kind with the real
// function: a wrong kind here still compiles. The two form kinds stay apart because their exports
// print different form classes.
enum class ExportKind {
    Session,          // DBSync, LibExit, VorlaInterfaceVersion
    Screen,           // opens a window: Ex_F_FechamentoFreteVendas
    CertificateForm,  // prints the host's certificate form (TF_CertificadoInspecao)
    StandaloneForm,   // prints the stand-alone form (TF_CertificadoInspecaoAvulsa)
};

struct KnownExport {
    // Handed to dlsym as it is, so it must be null-terminated and spelled exactly as the module
    // exports it.
    const char* name;
    ExportKind kind;
};

// The size is written out and must change with the rows. One row too many does not compile; one
// too few does, and leaves a last entry with a null name, which neither the comparison in
// FindKnownExport nor dlsym can take.
inline constexpr std::array<KnownExport, 42> kModuleExports = {{
    {"DBSync", ExportKind::Session},
    {"LibExit", ExportKind::Session},
    {"VorlaInterfaceVersion", ExportKind::Session},
    {"Ex_F_FechamentoFreteVendas", ExportKind::Screen},
    {"ex_impressao_certificado_sanitario_avulso_quintara", ExportKind::StandaloneForm},
    {"ex_impressao_certificado_sanitario_lorvena", ExportKind::CertificateForm},
    {"ex_impressao_certificado_sanitario_lorvenanorte", ExportKind::CertificateForm},
    {"ex_impressao_certificado_sanitario_quintara", ExportKind::CertificateForm},
    {"ex_impressao_certificado_sanitario_vastoni", ExportKind::CertificateForm},
    {"ex_impressao_certificado_sanitario_tremosa", ExportKind::CertificateForm},
    {"ex_impressao_certificado_sanitario_tremosa_corandi", ExportKind::CertificateForm},
    {"ex_impressao_certificado_sanitario_tremosa_maritu", ExportKind::CertificateForm},
    {"ex_ImpressaoCertificadoSanitarioTremosaUbatem", ExportKind::CertificateForm},
    {"ex_impressao_certificado_sanitario_vandrel", ExportKind::CertificateForm},
    {"ex_impressao_certificado_sanitario_vandrel_para", ExportKind::CertificateForm},
    {"ex_impressao_certificado_sanitario_cambrio", ExportKind::CertificateForm},
    {"ex_impressao_certificado_sanitario_nerolia", ExportKind::CertificateForm},
    {"ex_impressao_certificado_sanitario_ostrani", ExportKind::CertificateForm},
    {"ex_impressao_certificado_sanitario_felmira", ExportKind::CertificateForm},
    {"ex_impressao_certificado_sanitario_ruvenzo", ExportKind::CertificateForm},
    {"ex_impressao_certificado_sanitario_harlisk", ExportKind::CertificateForm},
    {"ex_impressao_certificado_sanitario_kelto_alimentos", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_avulso_quintara", ExportKind::StandaloneForm},
    {"ex_impressao_guia_transito_lorvena", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_lorvenanorte", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_salvena", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_quintara", ExportKind::CertificateForm},
    {"ex_ImpressaoGuiaTransitoVastoni", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_mirefa", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_tremosa", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_tremosa_corandi", ExportKind::CertificateForm},
    {"ex_ImpressaoGuiaTransitoTremosaUbatem", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_tessaly", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_vandrel", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_vandrel_para", ExportKind::CertificateForm},
    {"ex_ImpressaoGuiaTransitoGualtro", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_gualtro_perdanos", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_ubatem", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_ostrani", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_ruvenzo", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_harlisk", ExportKind::CertificateForm},
    {"ex_impressao_guia_transito_kelto_alimentos", ExportKind::CertificateForm},
}};

// The known export of that name, or nothing.
inline const KnownExport* FindKnownExport(std::string_view name) {
    // Compares the whole text and its case: "ex_ImpressaoGuiaTransitoVastoni" is found,
    // "ex_impressao_guia_transito_vastoni" is not, and a name ending in "_tremosa" does not match
    // the "_tremosa_corandi" row.
    for (const auto& e : kModuleExports)
        if (name == e.name) return &e;
    return nullptr;
}

}  // namespace host
