// A host may leave in any order: unload the module and then exit, exit with
// the module still loaded, skip LibExit, or lose its Qt application first.
// None of these may crash the process.
#include "support/TestPaths.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ExitCase {
    const char* name;
    QStringList flags;
};

const ExitCase kExits[] = {
    {"LibExit, then exit with the module loaded", {}},
    {"LibExit, unload, exit", {"unload"}},
    {"exit without LibExit", {"no-libexit"}},
    {"unload without LibExit", {"no-libexit", "unload"}},
    {"a modeless list open, LibExit, exit with the module loaded", {"modeless"}},
    {"a modeless list open, unload without LibExit", {"modeless", "no-libexit", "unload"}},
    {"a modeless list open, exit without LibExit", {"modeless", "no-libexit"}},
    {"the Qt application gone before LibExit and unload", {"modeless", "app-first", "unload"}},
    {"the Qt application gone, no LibExit, exit with the module loaded", {"modeless", "app-first", "no-libexit"}},
};

TEST(ModuleExit, EveryOrderOfUnloadAndExitEndsCleanly) {
    for (const auto& c : kExits) {
        QTemporaryDir dir;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", dir.path());
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.remove("VORLA_SETTINGS");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QString::fromStdString(testsupport::binDir() + "/module_exit_host"),
                QStringList{dir.filePath("vorla.db")} + c.flags);
        ASSERT_TRUE(p.waitForFinished(60000)) << c.name;
        const std::string err = p.readAllStandardError().toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.name << "\n" << err;
        EXPECT_EQ(p.exitCode(), 0) << c.name << "\n" << err;
        EXPECT_EQ(p.readAllStandardOutput().toStdString(), "leaving\n") << c.name;
    }
}

}  // namespace
