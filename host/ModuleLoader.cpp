#include "host/ModuleLoader.h"

#include "host/ModuleExports.h"

#include <QCoreApplication>
#include <QDir>

#include <dlfcn.h>

#include <stdexcept>

namespace host {

namespace {
using DBSyncFn = void (*)(void*, sqlite3*, void*);
using LibExitFn = void (*)();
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
