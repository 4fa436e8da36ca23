#pragma once
// The module's start-up and shut-down, and what the exports DBSync and
// LibExit do. The exports themselves are thin C wrappers (Exports.cpp).
#include <functional>

struct sqlite3;

namespace frame {

// Steps of DBSync that belong to the application object and to the error
// form: creating the application's window handle and installing the error
// form's handler as the application's exception handler. The start-up fills
// them once those pieces exist; an empty hook is skipped.
struct ApplicationHooks {
    std::function<void()> CreateHandle;
    std::function<void()> InstallExceptionHandler;
};
ApplicationHooks& AppHooks();

// The initialization of every other area of the module (bank classes,
// service contracts, ...), in a fixed order. The module's load hook hands it
// over; the start-up runs it once, before InicializaBiblioteca.
using UnitInitialization = void (*)();
void SetUnitInitialization(UnitInitialization init);

// Creates the module-wide instances in their order and sets the short date
// format.
void InicializaBiblioteca();

// The module's start-up: the areas' initialization (once per load), then
// InicializaBiblioteca when the module-wide instances do not exist (first
// call, or a call after LibExit).
void IniciaModulo();

// DBSync's steps on the host's session handle.
void SincronizaBaseDados(sqlite3* handle);

// LibExit's steps: frees the module-wide instances in order, clearing each
// global before its instance is freed.
void FinalizaBiblioteca();

// The module's unload while the host still runs: frees what LibExit did not,
// then the forms the application object still owns (modeless freight lists).
// Windows are freed only while a Qt application exists.
void FinalizaModulo();

}  // namespace frame
