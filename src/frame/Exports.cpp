// The exports add nothing of their own: no error handling, no state. Every
// exception returns to the host's caller.
#include "frame/Exports.h"

#include "frame/Biblioteca.h"
#include "frame/InterfaceVersion.h"

extern "C" void DBSync(void* /*reserved1*/, sqlite3* handle, void* /*reserved2*/) {
    frame::IniciaModulo();
    frame::SincronizaBaseDados(handle);
}

extern "C" void LibExit() { frame::FinalizaBiblioteca(); }

extern "C" int VorlaInterfaceVersion() { return frame::kInterfaceVersion; }
