// vorla-host outbox: the queued e-mails of the database, read without the
// module, and their attachments written where asked, under their own names only.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "platform/db/SqliteEngine.h"
#include "support/ProgramRun.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(OutboxCommand, ListsOnlyUnsentEmailsAndWritesAttachmentsInsideTheFolder) {
    QTemporaryDir home;
    const auto env = testsupport::IsolatedEnvironment(home.path());
    const QString data = home.filePath("db");
    // Puts the same data folder before each command, so every run sees the rows inserted below.
    auto host = [&](QStringList args) {
        return testsupport::RunProgram("vorla-host", QStringList{"--data", data} + args, env);
    };

    // Has to come first: besides checking the empty queue, this run leaves behind the database
    // whose tables the inserts below rely on.
    const auto empty = host({"outbox"});
    EXPECT_EQ(empty.exitCode, 0) << empty.err;
    EXPECT_EQ(empty.out, "no queued e-mails\n");

    // One e-mail already sent, one queued with an attachment whose stored
    // name points outside the folder.
    {
        // The inner scope ends this session before the host opens the same file again.
        const auto session = db::SqliteSession::Open((data + "/vorla.db").toStdString());
        session->ExecNative(R"(
INSERT INTO "VORLA.NOTIFICACAO" (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE,
    DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)
VALUES (7, 5, 46000, 'DEMO', 'E', 'a@vorla.com.br', 'b@x.com', 'Enviado', 'Já foi', 1, 'T', '1', 1))");
        // ENVIADO 0 marks this one as queued, where e-mail 7 has 1. The creation time is a day
        // count with a fraction: 46000.5 is noon of day 46000, listed as 09/12/2025 12:00. The
        // line break inside the message is deliberate, as each of its lines must come out
        // indented.
        session->ExecNative(R"(
INSERT INTO "VORLA.NOTIFICACAO" (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE,
    DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)
VALUES (8, 5, 46000.5, 'DEMO', 'E', 'a@vorla.com.br', 'c@y.com', 'Na fila', 'Linha um
Linha dois', 0, 'VORLA_VEN.TRANSPORTADORA', '102', 1))");
        // Taken literally from the folder out/8, the two steps up would put the file directly into
        // home.
        session->ExecNative(R"(
INSERT INTO "VORLA.NOTIFICACAO_ANEXO" (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)
VALUES (3, 8, X'25504446', '../../fora.pdf'))");
    }

    const QString out = home.filePath("out");
    const auto r = host({"outbox", "--out", out});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Enviado is the subject of e-mail 7, so its absence shows that sent mail is skipped.
    EXPECT_FALSE(Has(r.out, "Enviado"));
    for (const char* part : {"e-mail 8, queued 09/12/2025 12:00 by DEMO", "to: c@y.com", "subject: Na fila",
                             "    Linha um\n    Linha dois\n", "attachment: ../../fora.pdf (4 bytes) -> "})
        EXPECT_TRUE(Has(r.out, part)) << part << "\n" << r.out;
    // Each e-mail gets a subfolder named by its ID_NOTIFICACAO, and only the last part of the
    // stored name is kept: ../../fora.pdf becomes 8/fora.pdf.
    QFile written(out + "/8/fora.pdf");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("%PDF"));
    EXPECT_FALSE(QFile::exists(home.filePath("fora.pdf")));
    EXPECT_FALSE(QFile::exists(out + "/../fora.pdf"));

    const auto wrong = host({"outbox", "--bogus"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(Has(wrong.err, "unexpected argument --bogus"));
}

}  // namespace
