// The reduced frame blocks of the transit guides, methods of the host's form
// that the module defines: no configuration variant, the totals as the form
// holds them, no plant list and no order observation. Columns are past the
// form's ColunaBase.
#include <algorithm>

#include "platform/rtl/DateTime.h"
#include "printing/CertificadoInspecao.h"
#include "printing/RodapeGuia.h"

namespace printing {

namespace {

using C = CampoGuia;

constexpr CampoRodapeGuiaReduzido kSimplificado[] = {
    {"invoices", C::Notas, 22, 25},
    {"series", C::Serie, 22, 49},
    {"weight total", C::Peso, 22, 71},
    {"quantity total", C::Quantidade, 22, 92},
    {"temperature", C::Temperatura, 22, 107},
    {"embarkation point", C::PontoEmbarqueDaLinha, 25, 31},
    {"sender", C::RemetenteDaLinha, 25, 95},
    {"brand", C::MarcaRuvenzo, 26, 31},
    {"consignee", C::Consignatario, 26, 95},
    {"origin", C::OrigemRuvenzo, 28, 31},
    {"shipper", C::EmbarcadorDaLinha, 28, 95},
    {"transport", C::Transporte, 29, 30},
    {"destination", C::Destino, 29, 95},
    {"seal time text", C::HoraLacreDaLinha, 30, 40},
    {"seal time", C::HoraLacre, 31, 40},
    {"seal number", C::NumeroLacreSif, 31, 96},
    {"copies", C::Vias, 33, 71},
    {"city", C::Cidade, 36, 48},
    {"day", C::Dia, 36, 92},
    {"month", C::Mes, 36, 104},
    {"year", C::AnoAA, 36, 134},
};

// The seal time typed on the form and the row's share one place: the typed
// one, when there is one, takes it.
constexpr CampoRodapeGuiaReduzido kUbatem[] = {
    {"invoices", C::Notas, 27, 26},
    {"series", C::Serie, 27, 53},
    {"weight total", C::Peso, 27, 80},
    {"quantity total", C::Quantidade, 27, 101},
    {"temperature", C::Temperatura, 27, 116},
    {"embarkation point", C::PontoEmbarqueDaLinha, 29, 40},
    {"sender", C::RemetenteDaLinha, 29, 104},
    {"brand", C::Marca, 30, 40},
    {"consignee", C::Consignatario, 30, 104},
    {"origin", C::OrigemSif, 31, 40},
    {"shipper", C::EmbarcadorDaLinha, 31, 104},
    {"transport", C::Transporte, 32, 39},
    {"destination", C::Destino, 32, 104},
    {"seal time", C::HoraLacreOuDaLinha, 33, 49},
    {"seal number", C::NumeroLacreSif, 33, 105},
    {"copies", C::Vias, 34, 89},
    {"city", C::Cidade, 40, 49},
    {"day", C::Dia, 40, 99},
    {"month", C::Mes, 40, 113},
    {"year", C::AnoAA, 40, 143},
};

void ImprimeReduzido(TF_CertificadoInspecao& form, std::span<const CampoRodapeGuiaReduzido> campos) {
    EstadoRodapeGuia estado{form.ColunaBase, form.PesoRodape, form.QuantidadeRodape, rtl::Date(), {}, {}, {}};
    ImprimeRodapeGuiaReduzido(form, campos, estado);
}

}  // namespace

int PrimeiraLinhaRodapeGuiaSimplificado() {
    int primeira = kSimplificado[0].linha;
    for (const CampoRodapeGuiaReduzido& c : kSimplificado) primeira = std::min(primeira, c.linha);
    return primeira;
}

void TF_CertificadoInspecao::ImprimeRodapeGuiaSimplificado() { ImprimeReduzido(*this, kSimplificado); }

void TF_CertificadoInspecao::ImprimeRodapeGuiaUbatem() { ImprimeReduzido(*this, kUbatem); }

}  // namespace printing
