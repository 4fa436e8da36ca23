// vorla-host run as users run it: a data folder, a command, an exit code.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include "support/ProgramRun.h"

namespace {

using HostRun = testsupport::ProgramRun;

HostRun runHost(const QStringList& args, const QProcessEnvironment& env) {
    return testsupport::RunProgram("vorla-host", args, env);
}

// The default data folder then lies below dir (the first test finds data/vorla/vorla.db there), so
// dir must outlive each run that uses this environment.
QProcessEnvironment isolated(const QTemporaryDir& dir) { return testsupport::IsolatedEnvironment(dir.path()); }

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(Host, InfoCreatesTheDatabaseHandsOverTheSessionAndListsTheExports) {
    QTemporaryDir dir;
    const auto env = isolated(dir);
    for (int start = 0; start < 2; ++start) {  // first start creates, second reuses
        const HostRun r = runHost({"--language", "2", "info"}, env);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The two leading spaces and the line end pin a whole line of the list: a longer name that
        // merely begins with DBSync would not match.
        EXPECT_TRUE(has(r.out, "  DBSync\n")) << r.out;
        EXPECT_TRUE(has(r.out, "  LibExit\n"));
        EXPECT_TRUE(has(r.out, "language: 2"));
        EXPECT_TRUE(has(r.out, "company: 1"));
        EXPECT_TRUE(has(r.out, "SERVER NAME; USER NAME; LANGUAGE; DEFAULT COMPANY;"));
        // No --data was given, so this location follows from the environment alone.
        EXPECT_TRUE(std::filesystem::exists(dir.filePath("data/vorla/vorla.db").toStdString()));
    }
}

TEST(Host, DataFolderFromTheCommandLine) {
    QTemporaryDir dir;
    const HostRun r = runHost({"--data", dir.filePath("mine"), "info"}, isolated(dir));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(has(r.out, dir.filePath("mine/vorla.db").toStdString())) << r.out;
}

TEST(Host, ErrorsGiveAMessageAndANonZeroExit) {
    QTemporaryDir dir;
    auto env = isolated(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // host starts. It gives the first case a plain file where a folder is expected.
    std::ofstream(dir.filePath("afile").toStdString()) << "x";

    struct Case {
        QStringList args;
        int exitCode;
        const char* message;
    };
    // Exit code 1 is for a run that fails on what it finds, 2 for a command line the host rejects:
    // a file as data folder gives 1, language 7 gives 2.
    const Case cases[] = {
        {{"--data", dir.filePath("afile"), "info"}, 1, "data folder"},
        {{"frobnicate"}, 2, "unknown command frobnicate"},
        {{"--language", "7"}, 2, "--language must be 1, 2 or 3"},
        {{"--data"}, 2, "--data needs a value"},
    };
    for (const auto& c : cases) {
        const HostRun r = runHost(c.args, env);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(has(r.err, c.message)) << r.err;
    }

    // An error raised inside DBSync (here: the module's settings file is
    // missing) reaches the host, which shows it.
    env.insert("VORLA_SETTINGS", dir.filePath("missing.conf"));
    const HostRun r = runHost({"--data", dir.filePath("d"), "info"}, env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(has(r.err, "missing.conf")) << r.err;
    // The heading of the export list must be absent too: the run has to fail before it prints any
    // of the list.
    EXPECT_FALSE(has(r.out, "exports:"));
}
