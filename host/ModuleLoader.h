#pragma once
// The module loaded into the host's process: dlopen on construction, dlclose
// on destruction. Failures raise std::runtime_error with the loader's text.
#include <string>
#include <vector>

struct sqlite3;

namespace host {

class ModuleLoader {
public:
    explicit ModuleLoader(const std::string& path);
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    const std::string& Path() const { return path_; }
    void* Symbol(const char* name) const;

    // Names of the known entry points the module exports, in the host's order.
    std::vector<std::string> Exports() const;

    // The two calls that frame every session. Exceptions of the module pass
    // through to the caller.
    void DBSync(sqlite3* session);
    void LibExit();

private:
    void* required(const char* name) const;

    std::string path_;
    void* handle_ = nullptr;
};

// libvorla_expedicao.so in the folder of the running executable.
std::string DefaultModulePath();

}  // namespace host
