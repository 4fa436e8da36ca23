// vorla-host on a machine without a display: no DISPLAY, no WAYLAND_DISPLAY,
// no QT_QPA_PLATFORM. Commands that show no window work; one that must show
// a window says so; every failure is a message and a non-zero exit, never an
// abort or a wait; Qt's own start-up messages stay out of the user's way.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

#include "platform/db/SqliteEngine.h"
#include "platform/db/Transaction.h"
#include "server/Server.h"
#include "support/ProgramRun.h"

namespace {

using HostRun = testsupport::ProgramRun;

QProcessEnvironment headless(const QString& home) {
    auto env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "VORLA_SETTINGS"})
        env.remove(name);
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("XDG_CONFIG_HOME", home + "/config");
    return env;
}

HostRun runHost(const QStringList& args, const QProcessEnvironment& env) {
    return testsupport::RunProgram("vorla-host", args, env);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One demo database for the whole suite; each test copies it where it needs
// to change it.
class HeadlessHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home_ = new QTemporaryDir;
        const HostRun r = runHost({"--data", demo(), "info"}, headless(home_->path()));
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    static void TearDownTestSuite() {
        delete home_;
        home_ = nullptr;
    }
    static QString demo() { return home_->filePath("demo"); }
    static QProcessEnvironment env() { return headless(home_->path()); }

    // A copy of the demo database in a folder of its own.
    QString copyOfDemo(const QString& name) {
        const QString dir = home_->filePath(name);
        QDir().mkpath(dir);
        QFile::copy(demo() + "/vorla.db", dir + "/vorla.db");
        return dir;
    }

    static QTemporaryDir* home_;
};

QTemporaryDir* HeadlessHost::home_ = nullptr;

struct Expect {
    QStringList args;
    int exitCode;
    const char* out;  // part of stdout, or ""
    const char* err;  // part of stderr, or ""
};

TEST_F(HeadlessHost, CommandsWithoutAWindowRunAndAWindowCommandSaysItNeedsADisplay) {
    const QString png = home_->filePath("list.png");
    const QString pdf = home_->filePath("cert.pdf");
    const Expect cases[] = {
        {{"--help"}, 0, "usage: vorla-host", ""},
        {{"print", "--help"}, 0, "[--select ROMANEIO|trip:ID] [--press NAME]... [--screenshot FILE.png]", ""},
        {{"--data", demo(), "info"}, 0, "  DBSync\n", ""},
        {{"--data", demo(), "print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1", "--certificate",
          "9", "--out", pdf},
         0,
         "printed 1 page(s) of document number 9",
         ""},
        {{"--data", demo(), "freight", "--screenshot", png}, 0, "", ""},
        {{"--data", demo(), "freight"}, 1, "", "no display is reachable"},
        {{"--data", demo(), "freight", "--modeless"}, 1, "", "--screenshot FILE.png"},
    };
    for (const auto& c : cases) {
        const std::string what = c.args.join(' ').toStdString();
        const HostRun r = runHost(c.args, env());
        EXPECT_EQ(r.exitCode, c.exitCode) << what << "\n" << r.err;
        EXPECT_TRUE(has(r.out, c.out)) << what << "\n" << r.out;
        EXPECT_TRUE(has(r.err, c.err)) << what << "\n" << r.err;
        // Qt's start-up messages are not the user's business.
        EXPECT_FALSE(has(r.err, "XDG_RUNTIME_DIR")) << what;
        EXPECT_FALSE(has(r.err, "propagateSizeHints")) << what;
        if (c.exitCode == 0) {
            EXPECT_EQ(r.err, "") << what;
        }
    }
    EXPECT_FALSE(QImage(png).isNull());
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(HeadlessHost, OnTheOffscreenPlatformAWindowNobodyCanSeeIsRefusedAtOnce) {
    // As the README's examples set it: the list would wait for a person who
    // cannot see it. Drawn into a PNG it is seen.
    auto offscreen = env();
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    const QString png = home_->filePath("offscreen.png");
    const Expect cases[] = {
        {{"--data", demo(), "freight"}, 1, "", "the offscreen platform shows no window"},
        {{"--data", demo(), "freight", "--modeless", "--select", "513"}, 1, "", "--screenshot FILE"},
        {{"--data", demo(), "freight", "--screenshot", png}, 0, "", ""},
    };
    for (const auto& c : cases) {
        const std::string what = c.args.join(' ').toStdString();
        const HostRun r = testsupport::RunProgram("vorla-host", c.args, offscreen, 30000);
        EXPECT_EQ(r.exitCode, c.exitCode) << what << "\n" << r.err;
        EXPECT_TRUE(has(r.err, c.err)) << what << "\n" << r.err;
    }
    EXPECT_FALSE(QImage(png).isNull());
}

TEST_F(HeadlessHost, QtsOwnMessagesOnlyWithVerbose) {
    const HostRun r =
        runHost({"--verbose", "--data", demo(), "freight", "--screenshot", home_->filePath("v.png")}, env());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(has(r.err, "XDG_RUNTIME_DIR")) << r.err;
}

// A screenshot taken again on a full disk: an error, and the earlier picture
// stays whole. The limit leaves room for the database's own files (its
// shared-memory index takes 32 KB) and not for the picture.
TEST_F(HeadlessHost, AScreenshotOnAFullDiskLeavesTheEarlierPicture) {
    const QString data = copyOfDemo("full-disk");
    const QString png = home_->filePath("full-disk.png");
    ASSERT_EQ(runHost({"--data", data, "freight", "--screenshot", png}, env()).exitCode, 0);
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray earlier = file.readAll();
    file.close();
    ASSERT_GT(earlier.size(), 48 * 1024);
    const HostRun r = testsupport::RunProgram("vorla-host", {"--data", data, "freight", "--screenshot", png}, env(),
                                              60000, {}, {.fileSizeLimit = 48 * 1024});
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_TRUE(has(r.err, "cannot write " + png.toStdString()) && has(r.err, "File too large")) << r.err;
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == earlier);
}

TEST_F(HeadlessHost, EveryFailureIsAMessageAndANonZeroExit) {
    // A queued e-mail with an attachment, and a file where the folder of the
    // attachments would go.
    const QString outbox = copyOfDemo("outbox");
    {
        const auto session = db::SqliteSession::Open((outbox + "/vorla.db").toStdString());
        session->ExecNative(R"(
INSERT INTO "VORLA.NOTIFICACAO" (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE,
    DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)
VALUES (8, 5, 46000.5, 'DEMO', 'E', 'a@vorla.com.br', 'c@y.com', 'Na fila', 'Linha', 0, 'T', '1', 1))");
        session->ExecNative(R"(
INSERT INTO "VORLA.NOTIFICACAO_ANEXO" (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)
VALUES (3, 8, X'25504446', 'anexo.pdf'))");
    }
    const QString notAFolder = home_->filePath("not-a-folder");
    {
        QFile file(notAFolder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const Expect cases[] = {
        {{"--data", demo(), "freight", "--screenshot", home_->filePath("no/such/folder/list.png")},
         1,
         "",
         "cannot write"},
        {{"--data", demo(), "print", "DBSync", "--orders", "1", "--out", home_->filePath("x.pdf")},
         1,
         "",
         "DBSync is not a print export"},
        {{"--data", demo(), "print", "Ex_F_FechamentoFreteVendas", "--orders", "1", "--out", home_->filePath("x.pdf")},
         1,
         "",
         "is not a print export"},
        {{"--data", demo(), "print", "ex_impressao_guia_transito_inexistente", "--orders", "1", "--out",
          home_->filePath("x.pdf")},
         1,
         "",
         "the module has no export ex_impressao_guia_transito_inexistente"},
        {{"--data", demo(), "freight", "--screenshot"}, 2, "", "--screenshot needs a file name"},
        {{"--frobnicate"}, 2, "", "unknown option --frobnicate"},
        {{"--data", outbox, "outbox", "--out", notAFolder}, 1, "attachment: anexo.pdf (4 bytes)\n", "cannot write"},
    };
    for (const auto& c : cases) {
        const std::string what = c.args.join(' ').toStdString();
        const HostRun r = runHost(c.args, env());
        EXPECT_EQ(r.exitCode, c.exitCode) << what << "\n" << r.err;
        EXPECT_TRUE(has(r.out, c.out)) << what << "\n" << r.out;
        EXPECT_TRUE(has(r.err, c.err)) << what << "\n" << r.err;
        if (c.exitCode == 2) {
            EXPECT_TRUE(has(r.err, "usage: vorla-host")) << what;
        }
    }
    EXPECT_FALSE(QFile::exists(home_->filePath("x.pdf")));

    // Qt itself cannot start (here: a platform that does not exist; on a
    // desktop: an X server gone between the host's check and Qt's start).
    auto broken = env();
    broken.insert("QT_QPA_PLATFORM", "no-such-platform");
    const HostRun r = runHost({"--data", demo(), "info"}, broken);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_TRUE(has(r.err, "vorla-host: This application failed to start")) << r.err;
}

TEST_F(HeadlessHost, APrintSaysTheNumberItUsed) {
    const HostRun r = runHost({"--data", demo(), "print", "ex_impressao_certificado_sanitario_vastoni", "--orders",
                               "1,2", "--out", home_->filePath("n.txt")},
                              env());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(has(r.out, "document number 1 ")) << r.out;
    EXPECT_TRUE(has(r.out, "no --certificate given")) << r.out;
    EXPECT_EQ(r.err, "");
}

// A damaged database: the file is named with what to do about it.
TEST_F(HeadlessHost, ADatabaseFileTheHostCannotUseIsNamedWithWhatToDo) {
    struct Damage {
        const char* name;
        QByteArray content;  // written over the file; empty: an empty file
        const char* says;
    };
    const Damage damages[] = {
        {"empty", "", "is empty"},
        {"notadb", QByteArray("these are not the pages of a database\n").repeated(200), "is not a database"},
    };
    for (const auto& d : damages) {
        const QString dir = home_->filePath(d.name);
        QDir().mkpath(dir);
        QFile f(dir + "/vorla.db");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d.content);
        f.close();
        const HostRun r = runHost({"--data", dir, "info"}, env());
        EXPECT_EQ(r.exitCode, 1) << d.name;
        EXPECT_TRUE(has(r.err, (dir + "/vorla.db").toStdString())) << r.err;
        EXPECT_TRUE(has(r.err, d.says)) << r.err;
        EXPECT_TRUE(has(r.err, "--data DIR")) << r.err;
        EXPECT_EQ(QFile(dir + "/vorla.db").size(), d.content.size()) << d.name << ": the file is left as it was";
    }

    // Another program's SQLite database, in the journal mode SQLite gives a
    // new file: refused before anything in it changes (the host's sessions
    // would switch it to their journal, bytes 19 and 20 of its header).
    const QString other = home_->filePath("other");
    QDir().mkpath(other);
    sqlite3* notes = nullptr;
    ASSERT_EQ(sqlite3_open((other + "/vorla.db").toUtf8().constData(), &notes), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(notes, "CREATE TABLE NOTES (TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(notes);
    QFile file(other + "/vorla.db");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_EQ(before.mid(18, 2), QByteArray("\x01\x01", 2));
    const HostRun r = runHost({"--data", other, "info"}, env());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(has(r.err, "holds no Vorla database")) << r.err;
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == before) << "the file is left as it was";
    EXPECT_EQ(QDir(other).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"vorla.db"});
}

// A vorla.db that is a link to a file not there yet: the host makes the
// database there when it can; when it cannot, it removes only what it made
// itself, never the link.
TEST_F(HeadlessHost, ADatabaseLinkToAMissingFileIsLeftAsItWas) {
    struct Link {
        const char* name;
        const char* target;  // relative to the data folder
        int exitCode;
    };
    const Link links[] = {
        {"link-nofolder", "missing/folder/vorla.db", 1},
        {"link-elsewhere", "../link-target/vorla.db", 0},
    };
    QDir().mkpath(home_->filePath("link-target"));
    for (const auto& l : links) {
        const QString dir = home_->filePath(l.name);
        QDir().mkpath(dir);
        ASSERT_TRUE(QFile::link(l.target, dir + "/vorla.db")) << l.name;
        const HostRun r = runHost({"--data", dir, "info"}, env());
        EXPECT_EQ(r.exitCode, l.exitCode) << l.name << ": " << r.err;
        const QFileInfo link(dir + "/vorla.db");
        EXPECT_TRUE(link.isSymLink()) << l.name << ": the link is gone";
        EXPECT_EQ(QFile::symLinkTarget(dir + "/vorla.db"), QFileInfo(dir + "/" + l.target).absoluteFilePath())
            << l.name;
        if (l.exitCode != 0) {
            EXPECT_TRUE(has(r.err, (dir + "/vorla.db").toStdString())) << r.err;
            EXPECT_TRUE(has(r.err, "a link to")) << r.err;
        } else {
            EXPECT_GT(QFileInfo(dir + "/" + l.target).size(), 0) << l.name << ": no database behind the link";
        }
    }
}

// Another session that keeps the database locked beyond the wait: the host
// says which database and why, and ends.
TEST_F(HeadlessHost, ADatabaseAnotherSessionKeepsLockedIsNamed) {
    const QString dir = copyOfDemo("locked");
    HostRun r{};
    {
        // The other session's transaction holds the write lock until it
        // ends, unfinished, with the scope.
        const auto other = db::SqliteSession::Open((dir + "/vorla.db").toStdString());
        const db::JoinOrOwnTransaction lock(*other);
        r = runHost({"--data", dir, "print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1", "--out",
                     dir + "/x.txt"},
                    env());
    }
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const std::string file = QFileInfo(dir + "/vorla.db").canonicalFilePath().toStdString();
    EXPECT_TRUE(has(r.err, "another session holds the database " + file)) << r.err;
    EXPECT_FALSE(QFile::exists(dir + "/x.txt"));
}

// A database an earlier build made lacks the columns and demo rows of this
// one; one of a later build may lack what this one reads. Either is named,
// with what to do, before any statement can fail on it.
TEST_F(HeadlessHost, ADatabaseOfAnotherBuildIsRefusedWithWhatToDo) {
    struct Build {
        const char* name;
        int version;  // stamped on a copy of the demo database
        const char* says;
        const char* todo;
    };
    const Build builds[] = {
        {"earlier", 0, "was made by an earlier build of vorla-host (schema version 0;", "move it away"},
        {"later", server::kSchemaVersion + 1, "was made by a later build of vorla-host", "use that build"},
    };
    for (const auto& b : builds) {
        const QString dir = copyOfDemo(b.name);
        const std::string file = (dir + "/vorla.db").toStdString();
        {
            // What an earlier build's file looks like: no version, a column
            // of this build missing.
            const auto session = db::SqliteSession::Open(file);
            session->ExecNative("PRAGMA user_version = " + std::to_string(b.version));
            session->ExecNative("ALTER TABLE \"VORLA_VEN.PRODUTO\" DROP COLUMN DIAS_VALIDADE");
        }
        const QFileInfo before(dir + "/vorla.db");
        for (const QStringList& command :
             {QStringList{"info"}, QStringList{"print", "ex_impressao_certificado_sanitario_ostrani", "--orders", "4",
                                               "--set", "CheckBox1=1", "--out", dir + "/ostrani.pdf"}}) {
            const std::string what = b.name + (" " + command.join(' ').toStdString());
            const HostRun r = runHost(QStringList{"--data", dir} + command, env());
            EXPECT_EQ(r.exitCode, 1) << what;
            EXPECT_EQ(r.out, "") << what;
            EXPECT_TRUE(has(r.err, "the database file " + file + " " + b.says)) << what << "\n" << r.err;
            EXPECT_TRUE(has(r.err, b.todo)) << what << "\n" << r.err;
            EXPECT_TRUE(has(r.err, "--data DIR")) << what << "\n" << r.err;
            EXPECT_FALSE(has(r.err, "no such column")) << what << "\n" << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << what << ": one line\n" << r.err;
        }
        EXPECT_FALSE(QFile::exists(dir + "/ostrani.pdf"));
        EXPECT_EQ(QFileInfo(dir + "/vorla.db").lastModified(), before.lastModified()) << "left as it was";
        EXPECT_EQ(server::SchemaVersion(db::SqliteSession::Open(file)->Handle()), b.version);
    }
}

// A damaged database of this build: the engine's message names what is
// wrong; the statement behind it only with --verbose.
TEST_F(HeadlessHost, ADatabaseErrorOfAPrintShowsItsStatementOnlyWithVerbose) {
    const QString dir = copyOfDemo("nocolumn");
    db::SqliteSession::Open((dir + "/vorla.db").toStdString())
        ->ExecNative("ALTER TABLE \"VORLA_VEN.PRODUTO\" DROP COLUMN DIAS_VALIDADE");
    const QStringList print{"--data",   dir, "print", "ex_impressao_certificado_sanitario_vastoni",
                            "--orders", "4", "--out", dir + "/vastoni.pdf"};
    const HostRun quiet = runHost(print, env());
    EXPECT_EQ(quiet.exitCode, 1);
    EXPECT_EQ(quiet.err, "vorla-host: no such column: PROD.DIAS_VALIDADE\n");
    const HostRun verbose = runHost(QStringList{"--verbose"} + print, env());
    EXPECT_EQ(verbose.exitCode, 1);
    EXPECT_TRUE(has(verbose.err, "no such column: PROD.DIAS_VALIDADE")) << verbose.err;
    EXPECT_TRUE(has(verbose.err, "SELECT")) << verbose.err;
}

// A table the freight list needs is gone: the error form the module shows is
// answered, its text goes to stderr without the statement, and the run fails.
TEST_F(HeadlessHost, AScreenshotRunAnswersTheModulesWindowsAndFails) {
    const QString dir = copyOfDemo("damaged");
    db::SqliteSession::Open((dir + "/vorla.db").toStdString())->ExecNative("DROP TABLE \"VORLA_VEN.ROMANEIO\"");

    for (const char* mode : {"", "--modeless"}) {
        QStringList args{"--data", dir, "freight", "--screenshot", home_->filePath("damaged.png")};
        if (*mode) args << mode;
        const HostRun r = runHost(args, env());
        EXPECT_EQ(r.exitCode, 1) << mode << r.err;
        EXPECT_TRUE(has(r.err, "no such table: VORLA_VEN.ROMANEIO")) << r.err;
        // the error form has no default button: it is closed, and stderr says so
        EXPECT_TRUE(has(r.err, "VORLA_VEN.ROMANEIO\nvorla-host: closed the window without an answer\n")) << r.err;
        EXPECT_TRUE(has(r.err, "answered unattended")) << r.err;
        EXPECT_FALSE(has(r.err, "SELECT")) << "the statement only with --verbose";
    }
    const HostRun verbose =
        runHost({"--verbose", "--data", dir, "freight", "--screenshot", home_->filePath("damaged.png")}, env());
    EXPECT_EQ(verbose.exitCode, 1);
    EXPECT_TRUE(has(verbose.err, "SELECT")) << verbose.err;
}

}  // namespace
