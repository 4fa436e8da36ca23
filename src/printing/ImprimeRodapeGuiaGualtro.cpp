// The full frame blocks of the transit guides, methods of the host's form
// that the module defines: Gualtro's, the model, and Ruvenzo's, the same
// fields moved two lines down from the embarkation point on. Columns are
// past the form's ColunaBase.
#include "platform/rtl/DateTime.h"
#include "printing/CertificadoInspecao.h"
#include "printing/RodapeGuia.h"

namespace printing {

namespace {

using C = CampoGuia;

// field, under "METODO_C", otherwise (and the "S.I.F." of the list otherwise)
constexpr CampoRodapeGuiaCompleto kGualtro[] = {
    {"F1", C::Notas, {23, 25}, {23, 25}},
    {"F2", C::Serie, {23, 55}, {23, 55}},
    {"F3", C::Peso, {23, 71}, {23, 71}},
    {"F4", C::Quantidade, {23, 92}, {23, 92}},
    {"F5", C::Temperatura, {23, 107}, {23, 107}},
    {"F6", C::PontoEmbarque, {24, 31}, {24, 31}},
    {"F7", C::Remetente, {24, 95}, {24, 95}},
    {"F8", C::Marca, {25, 28}, {25, 28}},
    {"F9", C::Consignatario, {25, 98}, {25, 98}},
    {"F10", C::Origem, {26, 39}, {26, 39}},
    {"F11", C::Sifs, {26, 52}, {26, 50}, {26, 45}},
    {"F12", C::Embarcador, {26, 97}, {26, 97}},
    {"F13", C::Transporte, {27, 30}, {27, 30}},
    {"F14", C::Destino, {27, 92}, {27, 92}},
    {"F15", C::NumeroLacre, {28, 96}, {28, 96}},
    {"F16", C::HoraLacre, {28, 40}, {28, 40}},
    {"F17", C::Vias, {29, 80}, {29, 75}},
    {"F18", C::ObservacaoPedido, {30, 15}, {}},
    {"F19", C::Cidade, {32, 25}, {33, 45}},
    {"F20", C::Dia, {32, 77}, {33, 86}},
    {"F21", C::Mes, {32, 95}, {33, 96}},
    {"F22", C::AnoAAAA, {32, 126}, {34, 125}},
};

constexpr CampoRodapeGuiaCompleto kRuvenzo[] = {
    {"F1", C::Notas, {23, 25}, {23, 25}},
    {"F2", C::Serie, {23, 49}, {23, 49}},
    {"F3", C::Peso, {23, 71}, {23, 71}},
    {"F4", C::Quantidade, {23, 92}, {23, 92}},
    {"F5", C::Temperatura, {23, 107}, {23, 107}},
    {"F6", C::PontoEmbarque, {26, 31}, {26, 31}},
    {"F7", C::Remetente, {26, 95}, {26, 95}},
    {"F8", C::Marca, {27, 28}, {27, 28}},
    {"F9", C::Consignatario, {27, 98}, {27, 98}},
    {"F10", C::Origem, {28, 39}, {28, 39}},
    {"F11", C::Sifs, {28, 52}, {28, 58}, {28, 52}},
    {"F12", C::Embarcador, {28, 97}, {28, 97}},
    {"F13", C::Transporte, {29, 30}, {29, 30}},
    {"F14", C::Destino, {29, 92}, {29, 92}},
    {"F15", C::NumeroLacre, {30, 96}, {30, 96}},
    {"F16", C::HoraLacre, {31, 40}, {31, 40}},
    {"F17", C::Vias, {31, 80}, {32, 75}},
    {"F18", C::ObservacaoPedido, {32, 15}, {}},
    {"F19", C::Cidade, {34, 45}, {33, 45}},
    {"F20", C::Dia, {34, 90}, {33, 86}},
    {"F21", C::Mes, {34, 100}, {33, 96}},
    {"F22", C::AnoAAAA, {34, 130}, {34, 125}},
};

// The form's own totals, page totals under "METODO_C"; the consignee
// fallback is the form's reference; the date is the workstation's.
void ImprimeCompleto(TF_CertificadoInspecao& form, std::span<const CampoRodapeGuiaCompleto> campos) {
    EstadoRodapeGuia estado{form.ColunaBase, form.PesoRodape, form.QuantidadeRodape, rtl::Date(), {}, {}, {}};
    ImprimeRodapeGuiaCompleto(form, campos, estado);
}

}  // namespace

void TF_CertificadoInspecao::ImprimeRodapeGuiaGualtro() { ImprimeCompleto(*this, kGualtro); }

void TF_CertificadoInspecao::ImprimeRodapeGuiaRuvenzo() { ImprimeCompleto(*this, kRuvenzo); }

}  // namespace printing
