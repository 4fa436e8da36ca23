// The built module as the host sees it: loaded with dlopen, its entry points
// found by name, DBSync and LibExit called on a host session.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "support/ServerFixture.h"
#include "support/TestPaths.h"
#include "tests/frame/FrameTestSupport.h"

namespace {

using DBSyncFn = void (*)(void*, sqlite3*, void*);
using LibExitFn = void (*)();

std::string modulePath() { return testsupport::binDir() + "/libvorla_expedicao.so"; }

// Defined dynamic symbols of the library file.
std::set<std::string> exportedNames() {
    // nm prints an address, a type letter and the name on each line. The names go into a set, so
    // the checks below neither depend on nm's order nor see a name twice.
    std::set<std::string> names;
    const std::string cmd = "nm -D --defined-only '" + modulePath() + "'";
    // The pointer closes the pipe with pclose on every way out. If popen fails it holds null, the
    // loop never runs, and the empty set makes the checks for DBSync and LibExit fail.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    char line[1024];
    while (pipe && fgets(line, sizeof line, pipe.get())) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        // The name follows the last blank: "0000000000001139 T DBSync" gives "DBSync". A line
        // without a blank is kept whole.
        const auto sp = s.rfind(' ');
        names.insert(sp == std::string::npos ? s : s.substr(sp + 1));
    }
    return names;
}

// Owns one load of the library for the length of a test. RTLD_NOW resolves every function at load
// time, so an undefined one shows up as a null handle here and not as a crash at the first call.
// RTLD_LOCAL keeps the module's symbols out of the global lookup scope.
struct Module {
    Module() : handle(dlopen(modulePath().c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Module() {
        if (handle) dlclose(handle);
    }
    void* handle;
};

}  // namespace

TEST(ModuleExports, FrameEntryPointsHaveTheirExactNames) {
    Module m;
    // This must stop the test: on glibc a null handle means RTLD_DEFAULT, and dlsym would then
    // search the test program instead of the module.
    ASSERT_NE(m.handle, nullptr) << dlerror();
    EXPECT_NE(dlsym(m.handle, "DBSync"), nullptr);
    EXPECT_NE(dlsym(m.handle, "LibExit"), nullptr);
    // The last name is what a C++ compiler makes of DBSync(void*, sqlite3*, void*). It must be
    // absent because the host looks for the unmangled C name.
    for (const char* wrong : {"dbsync", "DbSync", "libexit", "LIBEXIT", "_Z6DBSyncPvP7sqlite3S_"})
        EXPECT_EQ(dlsym(m.handle, wrong), nullptr) << wrong;

    const auto names = exportedNames();
    EXPECT_TRUE(names.count("DBSync"));
    EXPECT_TRUE(names.count("LibExit"));
    for (const auto& n : names) {
        // rfind with position 0 is a prefix test. The two prefixes differ in the case of the "i",
        // and dlsym is case-sensitive, so both are listed.
        const bool entryPoint = n == "DBSync" || n == "LibExit" || n == "VorlaInterfaceVersion" ||
                                n == "Ex_F_FechamentoFreteVendas" || n.rfind("ex_impressao_", 0) == 0 ||
                                n.rfind("ex_Impressao", 0) == 0;
        EXPECT_TRUE(entryPoint) << "unexpected export: " << n;
    }
}

TEST(ModuleExports, DBSyncAttachesTheHostSessionAndLibExitEndsIt) {
    // Declared before the module: locals are destroyed in reverse order, so the library is
    // unloaded while the server still exists.
    testsupport::ServerDatabase server;
    frametest::UseSettings(server.Folder(), "");
    // The session starts on company 2 while its rows name company 3 as the default. The expected 2
    // after DBSync shows that the host's company is left as it was.
    server.SetCompany(2);
    frametest::SessionRow(server, "*BDE*SERVER NAME", server.Path(), 1);
    frametest::SessionRow(server, "*BDE*LANGUAGE", "2", 2);
    frametest::SessionRow(server, "*BDE*DEFAULT COMPANY", "3", 3);

    Module m;
    ASSERT_NE(m.handle, nullptr) << dlerror();
    auto dbsync = reinterpret_cast<DBSyncFn>(dlsym(m.handle, "DBSync"));
    auto libexit = reinterpret_cast<LibExitFn>(dlsym(m.handle, "LibExit"));
    ASSERT_TRUE(dbsync && libexit);

    dbsync(nullptr, server.Handle(), nullptr);
    // DBSync uses up the rows it reads, which is why the second call below finds none.
    EXPECT_EQ(server.Count("FROM VORLA.VORLA_SESSION"), 0);
    EXPECT_EQ(server.State().CallCount("VORLA.PKG_VORLA.SET_EMPRESA"), 0);
    EXPECT_TRUE(server.State().roles.empty());
    EXPECT_EQ(server.State().empresa, 2);

    dbsync(nullptr, server.Handle(), nullptr);  // again: nothing left to read, still fine
    libexit();
    // The host's session stays open and usable after the module let go of it.
    EXPECT_EQ(server.Count("FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2"), 1);
}

TEST(ModuleExports, ErrorsOfDBSyncReturnToTheCaller) {
    testsupport::ServerDatabase server;
    frametest::UseSettings(server.Folder(), "");
    // The session's own table, then the file's behind it.
    server.Exec("DROP TABLE VORLA.VORLA_SESSION");
    server.Exec("DROP TABLE VORLA.VORLA_SESSION");
    Module m;
    ASSERT_NE(m.handle, nullptr) << dlerror();
    auto dbsync = reinterpret_cast<DBSyncFn>(dlsym(m.handle, "DBSync"));
    auto libexit = reinterpret_cast<LibExitFn>(dlsym(m.handle, "LibExit"));
    // The exception crosses the library boundary. The module stays loaded until the test ends, so
    // the exception's code and type data are still mapped while the handler reads it.
    try {
        dbsync(nullptr, server.Handle(), nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("VORLA_SESSION"), std::string::npos) << e.what();
    }
    // LibExit has to cope with a DBSync that failed halfway.
    libexit();
}
