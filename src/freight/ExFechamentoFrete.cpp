// The export adds nothing of its own: every exception returns to the host.
#include "freight/ExFechamentoFrete.h"

#include <memory>

#include "frame/Rotinas.h"
#include "freight/FechamentoFreteVendas.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"

namespace freight {

namespace {
// Three hours: clocks further apart than this would date the closings wrongly.
constexpr double kDiferencaMaxima = 0.125;
}  // namespace

void ExibeFechamentoFreteVendas(TF_FechamentoFreteVendas* form, bool ModoDeAbertura) {
    if (!ModoDeAbertura) {
        // Closing it only hides it; it lives until the module is unloaded.
        ui::App().Own(std::unique_ptr<ui::Form>(form));
        form->Show();
        return;
    }
    std::unique_ptr<TF_FechamentoFreteVendas> owned(form);
    struct Clear {
        ~Clear() { F_FechamentoFreteVendas = nullptr; }
    } clear;
    const rtl::TDateTime servidor = frame::DataHoraServidor();
    const rtl::TDateTime local = rtl::Now();
    if (servidor - kDiferencaMaxima > local || servidor + kDiferencaMaxima < local) {
        ui::MessageDlg("Data/hora do servidor é muito diferente do computador local.", ui::mtWarning, {ui::mbOK});
        return;
    }
    form->ShowModal();
}

}  // namespace freight

extern "C" void Ex_F_FechamentoFreteVendas(void* /*reserved*/, bool ModoDeAbertura) {
    auto* form = new freight::TF_FechamentoFreteVendas(nullptr);
    freight::F_FechamentoFreteVendas = form;
    freight::ExibeFechamentoFreteVendas(form, ModoDeAbertura);
}
