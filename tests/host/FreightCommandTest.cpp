// vorla-host freight as the README runs it: the list drawn into a PNG after
// its first search, modal and modeless, and the host ends cleanly.
#include "support/TestPaths.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FreightCommand, DrawsTheListOfTheDemoIntoAPngAndEnds) {
    for (const char* mode : {"", "--modeless"}) {
        QTemporaryDir dir;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", dir.path());
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.remove("VORLA_SETTINGS");
        QStringList args{"--data", dir.filePath("db"), "freight", "--screenshot", dir.filePath("list.png")};
        if (*mode) args << mode;
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QString::fromStdString(testsupport::binDir() + "/vorla-host"), args);
        ASSERT_TRUE(p.waitForFinished(60000)) << mode;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << mode;
        EXPECT_EQ(p.exitCode(), 0) << mode << p.readAllStandardError().toStdString();
        QImage image(dir.filePath("list.png"));
        ASSERT_FALSE(image.isNull()) << mode;
        EXPECT_GE(image.width(), 800);
        EXPECT_GE(image.height(), 400);
    }
}

TEST(FreightCommand, RefusesUnknownArguments) {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QString::fromStdString(testsupport::binDir() + "/vorla-host"), {"freight", "--bogus"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_NE(p.readAllStandardError().toStdString().find("unexpected argument --bogus"), std::string::npos);
}

}  // namespace
