// vorla-host: a small host application for the module. It creates the Qt
// application, loads the module from its own folder, reports what it found
// and unloads it again.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace {

std::string modulePath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath("libvorla_expedicao.so").toStdString();
}

int usage() {
    std::fprintf(stderr, "usage: vorla-host info\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString command = args.size() > 1 ? args[1] : QStringLiteral("info");
    if (command != "info")
        return usage();

    const std::string path = modulePath();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "vorla-host: cannot load %s: %s\n", path.c_str(), dlerror());
        return 1;
    }
    std::printf("module: %s\n", path.c_str());
    for (const char* name : {"DBSync", "LibExit", "Ex_F_FechamentoFreteVendas"})
        std::printf("  %-28s %s\n", name, dlsym(module, name) ? "exported" : "missing");
    dlclose(module);
    return 0;
}
