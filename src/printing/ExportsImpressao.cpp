// The print exports: each hands the host's form reference, unchanged, to its
// layout routine. Exceptions, the silent abort included, return to the host.
#include "printing/ExportsImpressao.h"

#include "printing/compact/ImpressaoCertificadoSanitarioHarlisk.h"
#include "printing/compact/ImpressaoCertificadoSanitarioKeltoAlimentos.h"
#include "printing/compact/ImpressaoCertificadoSanitarioOstrani.h"
#include "printing/compact/ImpressaoCertificadoSanitarioRuvenzo.h"
#include "printing/compact/ImpressaoCertificadoSanitarioVastoni.h"
#include "printing/compact/ImpressaoGuiaTransitoGualtro.h"
#include "printing/compact/ImpressaoGuiaTransitoGualtroPerdanos.h"
#include "printing/compact/ImpressaoGuiaTransitoHarlisk.h"
#include "printing/compact/ImpressaoGuiaTransitoKeltoAlimentos.h"
#include "printing/compact/ImpressaoGuiaTransitoOstrani.h"
#include "printing/compact/ImpressaoGuiaTransitoRuvenzo.h"
#include "printing/compact/ImpressaoGuiaTransitoUbatem.h"
#include "printing/compact/ImpressaoGuiaTransitoVastoni.h"
#include "printing/fixed/ImpressaoCertificadoSanitarioCambrio.h"
#include "printing/fixed/ImpressaoCertificadoSanitarioLorvena.h"
#include "printing/fixed/ImpressaoCertificadoSanitarioVandrel.h"
#include "printing/fixed/ImpressaoGuiaTransitoLorvena.h"
#include "printing/fixed/ImpressaoGuiaTransitoMirefa.h"
#include "printing/fixed/ImpressaoGuiaTransitoTessaly.h"
#include "printing/fixed/ImpressaoGuiaTransitoVandrel.h"
#include "printing/fixed/ImpressaoLorvenaNorte.h"
#include "printing/fixed/ImpressaoQuintara.h"
#include "printing/fullframe/ImpressaoCertificadoSanitarioFelmira.h"
#include "printing/fullframe/ImpressaoCertificadoSanitarioNerolia.h"
#include "printing/fullframe/ImpressaoCertificadoSanitarioTremosa.h"
#include "printing/fullframe/ImpressaoCertificadoSanitarioTremosaMaritu.h"
#include "printing/fullframe/ImpressaoGuiaTransitoSalvena.h"
#include "printing/fullframe/ImpressaoGuiaTransitoTremosa.h"
#include "printing/fullframe/ImpressaoTremosaCorandi.h"
#include "printing/fullframe/ImpressaoTremosaUbatem.h"
#include "printing/standalone/ImpressaoCertificadoSanitarioAvulsoQuintara.h"
#include "printing/standalone/ImpressaoGuiaTransitoAvulsoQuintara.h"

// C linkage makes the symbol equal to the written name, without namespace or parameter types, so
// two exports cannot share a name and differ by form type. Default visibility keeps the symbol in
// the module's dynamic table even in a build that hides symbols with -fvisibility=hidden, where a
// lookup by name would otherwise fail.
#define VORLA_PRINT_EXPORT extern "C" __attribute__((visibility("default")))

using printing::TF_CertificadoInspecao;
using printing::TF_CertificadoInspecaoAvulsa;

// Form is the address of the host's pointer, so both levels have to be valid: the body
// dereferences the first without a test and passes the second on as it is. The signature must stay
// equal to PrintExport, because the symbol carries no types and a lookup by name would not notice
// a mismatch.
VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_vastoni(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioVastoni(*Form);
}

// Takes the stand-alone form, a class unrelated to TF_CertificadoInspecao, so the host must call
// it as a StandaloneExport. Through a PrintExport the layout would read the form's members at
// wrong offsets, with no error at lookup.
VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_avulso_quintara(TF_CertificadoInspecaoAvulsa** Form) {
    printing::ImpressaoCertificadoSanitarioAvulsoQuintara(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_guia_transito_avulso_quintara(TF_CertificadoInspecaoAvulsa** Form) {
    printing::ImpressaoGuiaTransitoAvulsoQuintara(*Form);
}

// The wrapper resets nothing on the form: values left by an earlier print, such as
// DiversosVerificado or ColunaBase, reach the layout as the form holds them.
VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_ostrani(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioOstrani(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_guia_transito_ostrani(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoOstrani(*Form);
}

// With no return value, the outcome reaches the host through an exception or through what the
// layout wrote to the form.
VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_ruvenzo(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioRuvenzo(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_tremosa(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioTremosa(*Form);
}

// Marking a wrapper like this noexcept would break the silent abort: an exception leaving it would
// call std::terminate instead of reaching the host.
VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_tremosa_corandi(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioTremosaCorandi(*Form);
}

// Exported as a certificate alone, so a host cannot build the guide's name by swapping
// certificado_sanitario for guia_transito, as it can for tremosa_corandi.
VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_tremosa_maritu(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioTremosaMaritu(*Form);
}

// This symbol is in mixed case, unlike its neighbours. Symbol names are case-sensitive, so
// respelling it to match them would break a host that looks it up by the present name.
VORLA_PRINT_EXPORT void ex_ImpressaoCertificadoSanitarioTremosaUbatem(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioTremosaUbatem(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_guia_transito_tremosa(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoTremosa(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_guia_transito_tremosa_corandi(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoTremosaCorandi(*Form);
}

// Not the same layout as ex_impressao_guia_transito_ubatem further down, which calls
// ImpressaoGuiaTransitoUbatem; the two names differ in spelling style as well.
VORLA_PRINT_EXPORT void ex_ImpressaoGuiaTransitoTremosaUbatem(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoTremosaUbatem(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_harlisk(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioHarlisk(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_kelto_alimentos(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioKeltoAlimentos(*Form);
}

// The Vastoni pair is spelled in two styles: the certificate's symbol is in lower case with
// underscores, this one in mixed case, so neither can be derived from the other.
VORLA_PRINT_EXPORT void ex_ImpressaoGuiaTransitoVastoni(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoVastoni(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_guia_transito_harlisk(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoHarlisk(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_guia_transito_kelto_alimentos(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoKeltoAlimentos(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_nerolia(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioNerolia(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_felmira(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioFelmira(*Form);
}

// A guide without a certificate export beside it, as with Mirefa and Tessaly below.
VORLA_PRINT_EXPORT void ex_impressao_guia_transito_salvena(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoSalvena(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_lorvena(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioLorvena(*Form);
}

// The last part is one word, lorvenanorte, where tremosa_corandi has an underscore between its
// parts; the guide's export follows the same spelling.
VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_lorvenanorte(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioLorvenaNorte(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_quintara(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioQuintara(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_guia_transito_lorvena(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoLorvena(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_guia_transito_lorvenanorte(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoLorvenaNorte(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_guia_transito_quintara(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoQuintara(*Form);
}

// Mixed case again, while the Gualtro Perdanos export after it is in lower case with underscores.
// They call separate layouts, so one cannot stand in for the other.
VORLA_PRINT_EXPORT void ex_ImpressaoGuiaTransitoGualtro(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoGualtro(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_guia_transito_gualtro_perdanos(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoGualtroPerdanos(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_guia_transito_ruvenzo(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoRuvenzo(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_guia_transito_ubatem(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoUbatem(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_cambrio(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioCambrio(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_vandrel(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioVandrel(*Form);
}

// The _para variant has its own symbol and layout function rather than an argument, which keeps
// the signature within PrintExport; the host chooses the variant by the name it calls.
VORLA_PRINT_EXPORT void ex_impressao_certificado_sanitario_vandrel_para(TF_CertificadoInspecao** Form) {
    printing::ImpressaoCertificadoSanitarioVandrelPara(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_guia_transito_mirefa(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoMirefa(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_guia_transito_tessaly(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoTessaly(*Form);
}

VORLA_PRINT_EXPORT void ex_impressao_guia_transito_vandrel(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoVandrel(*Form);
}

// A new export needs the layout's header among the includes, a name not yet used in the module,
// and one of the two signatures in ExportsImpressao.h, since those are the types the host calls
// through.
VORLA_PRINT_EXPORT void ex_impressao_guia_transito_vandrel_para(TF_CertificadoInspecao** Form) {
    printing::ImpressaoGuiaTransitoVandrelPara(*Form);
}
