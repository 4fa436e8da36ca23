// Host and module agree on one interface version: a host built for another
// refuses the module with a message before it calls anything in it.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>

#include "frame/InterfaceVersion.h"
#include "support/ProgramRun.h"

namespace {

testsupport::ProgramRun run(const char* program, const QStringList& args, const QTemporaryDir& dir) {
    return testsupport::RunProgram(program, QStringList{"--data", dir.filePath("db")} + args,
                                   testsupport::IsolatedEnvironment(dir.path()));
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(InterfaceVersion, AHostOfAnotherVersionRefusesTheModuleWithAMessage) {
    QTemporaryDir dir;
    const std::string module =
        " is built for interface version " + std::to_string(frame::kInterfaceVersion) + " and this host for version 0";
    for (const QStringList& args : {QStringList{"info"}, QStringList{"freight", "--screenshot", dir.filePath("l.png")},
                                    QStringList{"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1",
                                                "--out", dir.filePath("c.pdf")}}) {
        const testsupport::ProgramRun r = run("vorla-host-other-version", args, dir);
        EXPECT_EQ(r.exitCode, 1) << args.join(' ').toStdString() << "\n" << r.err;
        EXPECT_TRUE(has(r.err, "libvorla_expedicao.so" + module)) << r.err;
        EXPECT_EQ(r.out, "") << "nothing of the module ran";
    }
    // The host of the module's own build takes it.
    const testsupport::ProgramRun same = run("vorla-host", {"info"}, dir);
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_TRUE(has(same.out, "  VorlaInterfaceVersion\n")) << same.out;
}

}  // namespace
