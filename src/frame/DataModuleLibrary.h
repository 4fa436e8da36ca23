#pragma once
// The module's single data module: the database "Data_Base" through which
// every statement of the module runs, the translation dispatcher every
// translated form follows, and the grid controls' localizer.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "frame/GridLocalizer.h"
#include "platform/ui/Translation.h"

namespace db {
class Database;
}

namespace frame {

class TDataModule_Library {
public:
    // Runs DataModuleCreate. `hostFolder` is where the host's executable
    // lives (the translations file is looked for there).
    explicit TDataModule_Library(const std::filesystem::path& hostFolder = HostExecutableFolder());
    ~TDataModule_Library();
    TDataModule_Library(const TDataModule_Library&) = delete;
    TDataModule_Library& operator=(const TDataModule_Library&) = delete;

    ui::LangDispatcher& siLangDispatcher_Main;
    std::unique_ptr<db::Database> Database1;
    GridLocalizer cxLocalizer;

    // Runs first when the data module is freed.
    std::function<void()> OnDestroy;

    // After Database1 opens a connection of its own (never when a host
    // session is attached): role, national-language settings, company.
    void Database1AfterConnect(db::Database& Sender);
    void DataModuleCreate(const std::filesystem::path& hostFolder);
    // Makes codigo_empresa the session's current company.
    void SetEmpresa(double codigo_empresa);

    // The folder of the running executable (the host's, not the module's).
    static std::filesystem::path HostExecutableFolder();

private:
    std::string rolePassword_;
};

// The one instance, from the module's start-up to LibExit.
extern TDataModule_Library* DataModule_Library;

}  // namespace frame
