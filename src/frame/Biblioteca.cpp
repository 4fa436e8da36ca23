#include "frame/Biblioteca.h"

#include <memory>

#include "frame/DataModuleLibrary.h"
#include "frame/Rotinas.h"
#include "frame/forms/Erro.h"
#include "frame/lookup/PesquisasGlobais.h"
#include "platform/db/Database.h"
#include "platform/rtl/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Translation.h"

namespace frame {

namespace {

UnitInitialization unitInitialization = nullptr;  // set by the load hook; constant-initialized
bool unitsInitialized = false;

}  // namespace

ApplicationHooks& AppHooks() {
    static ApplicationHooks hooks;
    return hooks;
}

void SetUnitInitialization(UnitInitialization init) {
    unitInitialization = init;
    unitsInitialized = false;
}

void InicializaBiblioteca() {
    // The lookup dialogs and the error form are created here, in that order,
    // before the data module, once they exist.
    CriaPesquisasGlobais();
    CriaFormErro();
    // A hook already set (by a host of the frame's own) is left alone.
    if (!AppHooks().InstallExceptionHandler) AppHooks().InstallExceptionHandler = InstalaTratadorExcecoes;
    // The global owns the instance until LibExit.
    DataModule_Library = std::make_unique<TDataModule_Library>().release();
    rtl::DefaultFormatSettings().ShortDateFormat = "dd/mm/yyyy";
}

void IniciaModulo() {
    if (!unitsInitialized) {
        unitsInitialized = true;
        if (unitInitialization) unitInitialization();
    }
    if (!DataModule_Library) InicializaBiblioteca();
}

void SincronizaBaseDados(sqlite3* handle) {
    if (auto& h = AppHooks(); h.CreateHandle) h.CreateHandle();
    if (auto& h = AppHooks(); h.InstallExceptionHandler) h.InstallExceptionHandler();

    db::Database& database = *DataModule_Library->Database1;
    database.CloseDataSets();
    database.Close();
    database.Attach(handle);  // the host's session: no after-connect step

    const std::string parametros = LeParametrosSessao();

    database.Detach();
    database.Params.Clear();
    database.Params.Text(parametros);
    database.Attach(handle);

    DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(
        rtl::StrToIntDef(database.Params.Values("LANGUAGE"), ui::lgPortuguese));
}

void FinalizaBiblioteca() {
    // Each global is cleared before its instance is freed, so that code run
    // while it is freed sees nothing there.
    LiberaPesquisasGlobais();
    LiberaFormErro();
    std::unique_ptr<TDataModule_Library> dm(DataModule_Library);
    DataModule_Library = nullptr;
    dm.reset();
}

void FinalizaModulo() {
    // The globals first: the lookup dialogs are also among the application's
    // forms, which let go of them once they are freed.
    FinalizaBiblioteca();
    ui::App().FreeForms();
}

}  // namespace frame
