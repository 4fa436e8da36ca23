// A host may leave in any order: unload the module and then exit, exit with
// the module still loaded, skip LibExit, or lose its Qt application first.
// None of these may crash the process.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/ProgramRun.h"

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
        const auto r = testsupport::RunProgram("module_exit_host", QStringList{dir.filePath("vorla.db")} + c.flags,
                                               testsupport::IsolatedEnvironment(dir.path()));
        EXPECT_EQ(r.exitCode, 0) << c.name << "\n" << r.err;  // -1: it crashed
        EXPECT_EQ(r.out, "leaving\n") << c.name;
    }
}

}  // namespace
