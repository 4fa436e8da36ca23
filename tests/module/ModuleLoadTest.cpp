/*
 * Loads the built module with dlopen and unloads it again, then runs nm on the library file and
 * checks each symbol it defines against the permitted names, so that an internal function that
 * becomes visible to hosts fails the test with its name.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "support/TestPaths.h"

namespace {

std::string modulePath() { return testsupport::binDir() + "/libvorla_expedicao.so"; }

// Dynamic symbols the library defines, read from the file itself.
std::set<std::string> definedDynamicSymbols(const std::string& path) {
    std::set<std::string> names;
    const std::string cmd = "nm -D --defined-only '" + path + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    if (!pipe) return names;
    char line[1024];
    while (fgets(line, sizeof line, pipe.get())) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        // The name is what follows the last space: "0000000000001139 T DBSync" gives "DBSync". A
        // line without a space is taken whole.
        const auto sp = s.rfind(' ');
        names.insert(sp == std::string::npos ? s : s.substr(sp + 1));
    }
    return names;
}

bool isExportName(const std::string& n) {
    return n == "DBSync" || n == "LibExit" || n == "VorlaInterfaceVersion" || n == "Ex_F_FechamentoFreteVendas" ||
           n.rfind("ex_", 0) == 0;
}

}  // namespace

TEST(ModuleLibrary, LoadsAndUnloads) {
    // RTLD_NOW resolves the functions the module needs at load time, so a missing one fails here
    // and not at its first call.
    void* h = dlopen(modulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    EXPECT_EQ(dlclose(h), 0);
}

TEST(ModuleLibrary, ExportsOnlyTheModuleEntryPoints) {
    const auto names = definedDynamicSymbols(modulePath());
    for (const auto& n : names) EXPECT_TRUE(isExportName(n)) << "unexpected export: " << n;
}
