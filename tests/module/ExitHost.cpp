// A minimal host that frames a session with the module and then leaves the
// process in the way the command line asks, so that the tests can see the
// module survive every order of unload and exit.
//
//   module_exit_host DATABASE [modeless] [no-libexit] [app-first] [unload]
//     modeless    open a modeless freight-closing list before leaving
//     no-libexit  leave without calling LibExit
//     app-first   destroy the Qt application before anything else
//     unload      dlclose the module (after the Qt application when
//                 app-first); without it the process exits with the module
//                 loaded
#include <dlfcn.h>

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "platform/db/SqliteEngine.h"
#include "server/Server.h"

struct sqlite3;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATABASE [modeless] [no-libexit] [app-first] [unload]\n", argv[0]);
        return 2;
    }
    const std::set<std::string> flags(argv + 2, argv + argc);
    // The session outlives everything, as a host's connection does.
    static std::unique_ptr<db::SqliteSession> session = server::OpenServer(argv[1], true);

    auto app = std::make_unique<QApplication>(argc, argv);
    const std::string path = QCoreApplication::applicationDirPath().toStdString() + "/libvorla_expedicao.so";
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 3;
    }
    auto dbSync = reinterpret_cast<void (*)(void*, sqlite3*, void*)>(dlsym(module, "DBSync"));
    auto libExit = reinterpret_cast<void (*)()>(dlsym(module, "LibExit"));
    auto freight = reinterpret_cast<void (*)(void*, bool)>(dlsym(module, "Ex_F_FechamentoFreteVendas"));
    if (!dbSync || !libExit || !freight) return 3;

    dbSync(nullptr, session->Handle(), nullptr);
    if (flags.count("modeless")) {
        freight(nullptr, false);
        QApplication::processEvents();
    }
    if (flags.count("app-first")) app.reset();
    if (!flags.count("no-libexit")) libExit();
    if (flags.count("unload") && dlclose(module) != 0) return 4;
    std::printf("leaving\n");
    return 0;
}
