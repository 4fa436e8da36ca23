// The module's load hook. The dynamic loader runs it when the host loads the
// library; it only hands the frame the initialization of the other areas. The
// start-up itself runs on the host's first call (see frame/Biblioteca.h),
// after all static initialization of the library has finished, so that an
// error during start-up reaches the host as an exception instead of ending
// its process inside dlopen.
#include "boleto/Inicializacao.h"
#include "contracts/Namespaces.h"
#include "contracts/RegisterAll.h"
#include "frame/Biblioteca.h"
#include "frame/DeploymentSettings.h"
#include "pix/ImplantacaoPix.h"
#include "platform/report/QtPrintService.h"
#include "platform/ui/QtDialogs.h"

namespace {

// Each area's initialization, in a fixed order: the Qt dialogs and Qt Print
// Support behind the dialog and print services, the bank classes of the
// boleto engine and the hosts the deployment gives the PIX charges, then the
// service contracts, with the namespaces that the deployment gives the
// services whose namespace is a setting.
void InicializaUnidades() {
    ui::InstallQtDialogs();
    report::InstallQtPrintService();
    boleto::Inicializar();
    const frame::DeploymentSettings settings = frame::DeploymentSettings::Load();
    pix::TImplantacaoPix implantacao;
    for (const auto& [valor, destino] : {std::pair{&settings.PixSecurityHost, &implantacao.Hosts.SegurancaProducao},
                                         {&settings.PixApiHost, &implantacao.Hosts.PixProducao},
                                         {&settings.PixPortalHost, &implantacao.Hosts.Portal},
                                         {&settings.PixCaFile, &implantacao.ArquivoCA}})
        if (!valor->empty()) *destino = *valor;
    pix::DefinirImplantacaoPix(implantacao);
    for (const auto& [setting, uri] : settings.ServiceNamespaces) contracts::SetServiceNamespace(setting, uri);
    contracts::RegisterAll();
}

__attribute__((constructor)) void ModuleLoad() { frame::SetUnitInitialization(&InicializaUnidades); }

// The library's static objects are destroyed after this file's unload routine
// when the host unloads the library (dlclose), but before it when the process
// exits with the library still loaded. This one tells the two apart.
bool staticsDestroyed = false;
struct StaticsWatch {
    ~StaticsWatch() { staticsDestroyed = true; }
} staticsWatch;

// When the host unloads the library, what LibExit did not free, the forms the
// application object still owns and the boleto engine's field maps go before
// their code does. At process exit the statics they would need are gone
// already, and so is the host's Qt application: the process frees the memory.
__attribute__((destructor)) void ModuleUnload() {
    if (staticsDestroyed) return;
    frame::FinalizaModulo();
    boleto::Finalizar();
}

}  // namespace
