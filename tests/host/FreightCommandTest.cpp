// vorla-host freight as the README runs it: the list drawn into a PNG after
// its first search, modal and modeless, and the host ends cleanly; a search
// of its own, a current row and presses before the window on top is drawn.
#include "support/TestPaths.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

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

struct HostRun {
    int exitCode;
    std::string err;
};

// Runs vorla-host freight on a demo database of its own.
HostRun Freight(const QTemporaryDir& dir, QStringList args) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", dir.path());
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.remove("VORLA_SETTINGS");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString::fromStdString(testsupport::binDir() + "/vorla-host"),
            QStringList{"--data", dir.filePath("db"), "freight"} + args);
    if (!p.waitForFinished(120000)) return {-1, "did not finish"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError().toStdString()};
}

TEST(FreightCommand, SearchesSelectsPressesAndDrawsTheWindowOnTop) {
    QTemporaryDir dir;
    const QString png = dir.filePath("shot.png");
    // 520 is closed and a week old: only a search of its own lists it; its
    // history opens over the list and is what the picture shows.
    HostRun r = Freight(dir, {"--status", "all", "--from", "-7", "--select", "520", "--press", "B_Historico",
                          "--screenshot", png});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    QImage history(png);
    ASSERT_FALSE(history.isNull());
    EXPECT_LT(history.width(), 800);  // the history form, not the list

    QFile::remove(png);
    r = Freight(dir, {"--status", "closed", "--screenshot", png});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GE(QImage(png).width(), 800);
}

TEST(FreightCommand, AStepThatCannotBeDoneIsAMessageAndExitOne) {
    QTemporaryDir dir;
    const QString png = dir.filePath("x.png");
    const struct {
        QStringList args;
        const char* err;
    } cases[] = {
        {{"--select", "999"}, "romaneio 999 is not in the list"},
        {{"--select", "trip:77"}, "carrier trip 77 is not in the list"},
        {{"--press", "Nada"}, "there is no Nada on the window \"Fechamento de Frete de Vendas\""},
        {{"--press", "b_imprime"}, "b_imprime is not shown"},
        // Trip 1 has no closing history: the history button is disabled on its row.
        {{"--select", "trip:1", "--press", "B_Historico"}, "B_Historico is disabled"},
        {{"--press", "Localiza1"}, "Localiza1 is disabled"},
        {{"--press", "grdRomaneio"}, "grdRomaneio is not a button, a menu item or a tab"},
    };
    for (const auto& c : cases) {
        const HostRun r = Freight(dir, c.args + QStringList{"--screenshot", png});
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args.join(' ').toStdString() << "\n" << r.err;
        EXPECT_FALSE(QFile::exists(png)) << c.args.join(' ').toStdString();
    }
}

TEST(FreightCommand, RefusesArgumentsItCannotRead) {
    QTemporaryDir dir;
    const struct {
        QStringList args;
        const char* err;
    } cases[] = {
        {{"--status", "open"}, "--status must be pending, closed or all"},
        {{"--from", "32/13/2026"}, "--from needs a date"},
        {{"--to", "-x"}, "--to needs a date"},
        {{"--select", "5a"}, "--select needs a romaneio's number or trip:ID"},
        {{"--select", "trip:"}, "--select needs a romaneio's number or trip:ID"},
        {{"--press"}, "--press needs a value"},
    };
    for (const auto& c : cases) {
        const HostRun r = Freight(dir, c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args.join(' ').toStdString() << "\n" << r.err;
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
