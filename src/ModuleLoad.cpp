// The module's load hook. The dynamic loader runs it when the host loads the
// library; it only hands the frame the initialization of the other areas. The
// start-up itself runs on the host's first call (see frame/Biblioteca.h),
// after all static initialization of the library has finished, so that an
// error during start-up reaches the host as an exception instead of ending
// its process inside dlopen.
#include "boleto/Inicializacao.h"
#include "contracts/RegisterAll.h"
#include "frame/Biblioteca.h"
#include "platform/ui/Application.h"

namespace {

// Each area's initialization, in a fixed order: the bank classes of the
// boleto engine, then the service contracts.
void InicializaUnidades() {
    boleto::Inicializar();
    contracts::RegisterAll();
}

__attribute__((constructor)) void ModuleLoad() { frame::SetUnitInitialization(&InicializaUnidades); }

// When the host unloads the library, the forms the application object still
// owns (modeless freight lists) go before their code does.
__attribute__((destructor)) void ModuleUnload() { ui::App().FreeForms(); }

}  // namespace
