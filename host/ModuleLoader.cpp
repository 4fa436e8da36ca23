#include "host/ModuleLoader.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>

#include <stdexcept>

#include "frame/Exports.h"
#include "frame/InterfaceVersion.h"
#include "host/ModuleExports.h"

namespace host {

namespace {
// The exports' types as the module declares them.
using DBSyncFn = decltype(&DBSync);
using LibExitFn = decltype(&LibExit);
using VersionFn = decltype(&VorlaInterfaceVersion);
}  // namespace

std::string DefaultModulePath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath("libvorla_expedicao.so").toStdString();
}

ModuleLoader::ModuleLoader(const std::string& path) : path_(path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        throw std::runtime_error("cannot load " + path + ": " + (why ? why : "unknown error"));
    }
    // Host and module lay out the certificate forms and call the exports the
    // same way only when built for one interface: nothing is called otherwise.
    const auto version = reinterpret_cast<VersionFn>(Symbol("VorlaInterfaceVersion"));
    std::string refusal;
    if (!version) refusal = path + " tells no interface version: it is not a module for this host";
    else if (const int v = version(); v != frame::kInterfaceVersion)
        refusal = path + " is built for interface version " + std::to_string(v) + " and this host for version " +
                  std::to_string(frame::kInterfaceVersion) + ": use the module and the host of one build";
    if (!refusal.empty()) {
        dlclose(handle_);
        handle_ = nullptr;
        throw std::runtime_error(refusal);
    }
}

ModuleLoader::~ModuleLoader() {
    if (handle_) dlclose(handle_);
}

void* ModuleLoader::Symbol(const char* name) const { return dlsym(handle_, name); }

void* ModuleLoader::required(const char* name) const {
    void* fn = Symbol(name);
    if (!fn) throw std::runtime_error(path_ + " does not export " + name);
    return fn;
}

std::vector<std::string> ModuleLoader::Exports() const {
    std::vector<std::string> names;
    for (const auto& known : kModuleExports)
        if (Symbol(known.name)) names.emplace_back(known.name);
    return names;
}

void ModuleLoader::DBSync(sqlite3* session) {
    // Only the second argument carries anything; the others stay empty.
    reinterpret_cast<DBSyncFn>(required("DBSync"))(nullptr, session, nullptr);
}

void ModuleLoader::LibExit() { reinterpret_cast<LibExitFn>(required("LibExit"))(); }

}  // namespace host
