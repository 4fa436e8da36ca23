// vorla-host freight as the README runs it: the list drawn into a PNG after
// its first search, modal and modeless, and the host ends cleanly; a search
// of its own, a current row and presses before the window on top is drawn.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/SqliteEngine.h"
#include "platform/db/SqliteStatement.h"
#include "support/PdfTools.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"

namespace {

TEST(FreightCommand, DrawsTheListOfTheDemoIntoAPngAndEnds) {
    for (const char* mode : {"", "--modeless"}) {
        QTemporaryDir dir;
        QStringList args{"--data", dir.filePath("db"), "freight", "--screenshot", dir.filePath("list.png")};
        if (*mode) args << mode;
        const auto r = testsupport::RunProgram("vorla-host", args, testsupport::IsolatedEnvironment(dir.path()));
        EXPECT_EQ(r.exitCode, 0) << mode << r.err;
        QImage image(dir.filePath("list.png"));
        ASSERT_FALSE(image.isNull()) << mode;
        EXPECT_GE(image.width(), 800);
        EXPECT_GE(image.height(), 400);
    }
}

// Runs vorla-host freight on a demo database of its own.
testsupport::ProgramRun Freight(const QTemporaryDir& dir, const QStringList& args) {
    return testsupport::RunProgram("vorla-host", QStringList{"--data", dir.filePath("db"), "freight"} + args,
                                   testsupport::IsolatedEnvironment(dir.path()));
}

struct Refusal {
    QStringList args;
    const char* err;
};

// Each run ends with the exit code and says why on stderr.
void ExpectRefusals(const QTemporaryDir& dir, int exitCode, const std::vector<Refusal>& cases) {
    for (const auto& c : cases) {
        const auto r = Freight(dir, c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, exitCode) << what;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << what << "\n" << r.err;
    }
}

TEST(FreightCommand, SearchesSelectsPressesAndDrawsTheWindowOnTop) {
    QTemporaryDir dir;
    const QString png = dir.filePath("shot.png");
    // 520 is closed and a week old: only a search of its own lists it; its
    // history opens over the list and is what the picture shows.
    auto r = Freight(
        dir, {"--status", "all", "--from", "-7", "--select", "520", "--press", "B_Historico", "--screenshot", png});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    QImage history(png);
    ASSERT_FALSE(history.isNull());
    EXPECT_LT(history.height(), 450);  // the history form, not the list

    QFile::remove(png);
    r = Freight(dir, {"--status", "closed", "--screenshot", png});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GE(QImage(png).width(), 800);
}

TEST(FreightCommand, DrawsARomaneiosDetailAndItsCteTab) {
    QTemporaryDir dir;
    const struct {
        QStringList args;
        const char* png;
    } cases[] = {
        {{"--select", "513", "--press", "b_detalhe"}, "detalhe.png"},
        {{"--select", "510", "--press", "Detalhes1", "--press", "TbS_Cte"}, "cte.png"},
    };
    for (const auto& c : cases) {
        const QString png = dir.filePath(c.png);
        const auto r = Freight(dir, c.args + QStringList{"--screenshot", png});
        EXPECT_EQ(r.exitCode, 0) << c.png << "\n" << r.err;
        EXPECT_EQ(r.err, "") << c.png;
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << c.png;
        EXPECT_GT(image.height(), 620) << c.png;  // the detail, taller than the list
    }
}

// A count in the demo database of a run; a file or a statement that fails
// raises, and so fails the test.
long long Conta(const QTemporaryDir& dir, const char* sql) {
    const auto session = db::SqliteSession::Open(dir.filePath("db/vorla.db").toStdString());
    db::SqliteStatement count(session->Handle(), sql);
    if (!count.Step()) throw std::runtime_error(std::string("no row: ") + sql);
    return count.Value(0).i;
}

// The entries of the demo database of a run.
long long Entradas(const QTemporaryDir& dir) {
    return Conta(dir, "SELECT COUNT(*) FROM \"VORLA_FRO.ITEM_LANCAMENTO_DESPESA\"");
}

TEST(FreightCommand, DrawsTheCteLinkAndTheJustificationsOverTheDetailAndChangesNothing) {
    QTemporaryDir dir;
    const struct {
        QStringList detalhe;  // the detail the dialog is opened from
        const char* botao;
        const char* png;
    } cases[] = {
        {{"--select", "510", "--press", "b_detalhe", "--press", "TbS_Cte"}, "SpB_AdicionarCTE", "vinculo.png"},
        {{"--select", "513", "--press", "b_detalhe"}, "b_FecharFrete", "divergencia.png"},
        {{"--status", "closed", "--select", "514", "--press", "b_detalhe"}, "b_FecharFrete", "reabertura.png"},
    };
    // Closing dates, links and entries as the demo has them.
    const char* const estado =
        "SELECT (SELECT COUNT(*) FROM \"VORLA_VEN.ROMANEIO\" WHERE DATA_FECHAMENTO_FRETE IS NOT NULL) * 1000000 + "
        "(SELECT COUNT(*) FROM \"VORLA_MAT.NOTA_ENTRADA_DOCUMENTOS\") * 1000 + "
        "(SELECT COUNT(*) FROM \"VORLA_FRO.ITEM_LANCAMENTO_DESPESA\")";
    ASSERT_EQ(Freight(dir, {"--screenshot", dir.filePath("lista.png")}).exitCode, 0);  // makes the demo database
    const long long antes = Conta(dir, estado);
    for (const auto& c : cases) {
        const QString sem = dir.filePath(QString("sem-") + c.png), com = dir.filePath(c.png);
        ASSERT_EQ(Freight(dir, c.detalhe + QStringList{"--screenshot", sem}).exitCode, 0) << c.png;
        const auto r = Freight(dir, c.detalhe + QStringList{"--press", c.botao, "--screenshot", com});
        EXPECT_EQ(r.exitCode, 0) << c.png << "\n" << r.err;
        EXPECT_EQ(r.err, "") << c.png;
        const QImage image(com);
        ASSERT_FALSE(image.isNull()) << c.png;
        EXPECT_EQ(image.size(), QImage(sem).size()) << c.png;  // the whole detail,
        EXPECT_NE(image, QImage(sem)) << c.png;                // the dialog drawn over it
        EXPECT_EQ(Conta(dir, estado), antes) << c.png;
    }
    EXPECT_GT(antes, 1000000);
}

TEST(FreightCommand, DrawsTripDetailsAndLeavesTheTripsAsTheyWere) {
    QTemporaryDir dir;
    const struct {
        QStringList args;
        const char* png;
    } cases[] = {
        {{"--select", "trip:1", "--press", "b_detalhe"}, "viagem.png"},
        // The reopening dialog over the closed trip, closed without "&OK".
        {{"--status", "all", "--from", "-1", "--select", "trip:2", "--press", "b_detalhe", "--press", "b_FecharFrete"},
         "reabrir.png"},
        // A new trip, not saved when the windows close.
        {{"--press", "B_Localiza"}, "nova-viagem.png"},
    };
    for (const auto& c : cases) {
        const QString png = dir.filePath(c.png);
        const auto r = Freight(dir, c.args + QStringList{"--screenshot", png});
        EXPECT_EQ(r.exitCode, 0) << c.png << "\n" << r.err;
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << c.png;
        EXPECT_GT(image.height(), 620) << c.png;  // the whole detail
        EXPECT_EQ(Conta(dir, "SELECT COUNT(*) FROM \"VORLA_VEN.VIAGEM_TRANSPORTADORA\""), 3) << c.png;
        EXPECT_EQ(Conta(dir,
                        "SELECT COUNT(*) FROM \"VORLA_VEN.VIAGEM_TRANSPORTADORA\" "
                        "WHERE DATA_FECHAMENTO_FRETE IS NOT NULL"),
                  1)
            << c.png;
    }
}

TEST(FreightCommand, DrawsTheEntryDialogOverTheDetailAndLeavesTheNewEntryUnsaved) {
    QTemporaryDir dir;
    const QString png = dir.filePath("despesa.png");
    ASSERT_EQ(Freight(dir, {"--screenshot", dir.filePath("lista.png")}).exitCode, 0);  // makes the demo database
    const long long antes = Entradas(dir);
    const auto r = Freight(
        dir, {"--from", "-7", "--select", "521", "--press", "b_detalhe", "--press", "b_adiciona", "--screenshot", png});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.height(), 620);  // the whole detail, the dialog drawn over it
    // Closing the dialog without saving: its new entry is not stored.
    EXPECT_EQ(Entradas(dir), antes);
    EXPECT_GT(antes, 0);
}

TEST(FreightCommand, AStepThatCannotBeDoneIsAMessageAndExitOne) {
    QTemporaryDir dir;
    const QStringList shot{"--screenshot", dir.filePath("x.png")};
    ExpectRefusals(
        dir, 1,
        {
            {QStringList{"--select", "999"} + shot, "romaneio 999 is not in the list"},
            {QStringList{"--select", "trip:77"} + shot, "carrier trip 77 is not in the list"},
            {QStringList{"--press", "Nada"} + shot, "there is no Nada on the window \"Fechamento de Frete de Vendas\""},
            {QStringList{"--press", "b_imprime"} + shot, "b_imprime is not shown"},
            // Trip 1 has no closing history: the history button is disabled on its row.
            {QStringList{"--select", "trip:1", "--press", "B_Historico"} + shot, "B_Historico is disabled"},
            // An open trip is saved through the question on closing, not through "&Grava".
            {QStringList{"--select", "trip:1", "--press", "b_detalhe", "--press", "b_OK"} + shot, "b_OK is disabled"},
            {QStringList{"--press", "grdRomaneio"} + shot, "grdRomaneio is not a button, a menu item or a tab"},
            // A detail's grid menu has no items of its own to press.
            {QStringList{"--select", "513", "--press", "Detalhes", "--press", "Adiciona"} + shot,
             "there is no Adiciona on the window \"Detalhe do Fechamento de Frete de Vendas\""},
            {QStringList{"--select", "trip:1", "--press", "Detalhes", "--press", "Modifica"} + shot,
             "there is no Modifica on the window \"Detalhe do Fechamento de Frete de Vendas\""},
            // An unknown name is told with what the window can press, by name and caption.
            {QStringList{"--press", "Nada"} + shot, "b_detalhe (Detalhes)"},
            {QStringList{"--press", "Nada"} + shot, "Novo1 (Novo)"},
            // A caption two shown controls carry is refused with both.
            {QStringList{"--select", "513", "--press", "Detalhes", "--press", "+"} + shot,
             "\"+\" is the caption of more than one control on the window "
             "\"Detalhe do Fechamento de Frete de Vendas\": btnAdicionaArquivo, b_adiciona"},
        });
    EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}

TEST(FreightCommand, PressesTakeTheCaptionsAUserSees) {
    QTemporaryDir dir;
    const struct {
        QStringList args;
        const char* png;
        int minHeight, maxHeight;  // which window was drawn
    } cases[] = {
        // The romaneio detail through "&Detalhes" (the button; its menu item says the same).
        {{"--select", "510", "--press", "Detalhes"}, "d.png", 621, 2000},
        // "&Histórico" on a closed romaneio's row.
        {{"--status", "all", "--from", "-7", "--select", "520", "--press", "Histórico"}, "h.png", 1, 450},
        // A tab by the text on it.
        {{"--select", "510", "--press", "Detalhes", "--press", "CT-e"}, "c.png", 621, 2000},
    };
    for (const auto& c : cases) {
        const QString png = dir.filePath(c.png);
        const auto r = Freight(dir, c.args + QStringList{"--screenshot", png});
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.err;
        EXPECT_EQ(r.err, "") << what;
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << what;
        EXPECT_GE(image.height(), c.minHeight) << what;
        EXPECT_LE(image.height(), c.maxHeight) << what;
    }
}

TEST(FreightCommand, ACaptionHitsTheShownButtonBeforeAMenuItemOfTheSameCaption) {
    // The list's buttons and its menu items carry each other's captions:
    // "&Novo" (B_Localiza) makes a trip, the item "Novo" searches;
    // "&Localiza" (b_Novo) searches, the item "Localiza" makes a trip.
    QTemporaryDir dir;
    const struct {
        const char* caption;
        bool trip;  // the new trip's detail drawn, else the list
    } cases[] = {{"Novo", true}, {"Localiza", false}};
    for (const auto& c : cases) {
        const QString png = dir.filePath(QString(c.caption) + ".png");
        const auto r = Freight(dir, {"--press", c.caption, "--screenshot", png});
        EXPECT_EQ(r.exitCode, 0) << c.caption << "\n" << r.err;
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << c.caption;
        // The trip detail is 1060 wide, the list 1024.
        EXPECT_EQ(image.width() >= 1060, c.trip) << c.caption << " " << image.width();
    }
}

TEST(FreightCommand, APressThatClosesTheListIsToldAsSuch) {
    QTemporaryDir dir;
    const QString png = dir.filePath("x.png");
    for (const char* sair : {"B_Sair", "Sair"}) {
        const auto r = Freight(dir, {"--press", sair, "--screenshot", png});
        EXPECT_EQ(r.exitCode, 1) << sair;
        EXPECT_NE(r.err.find(std::string("the press ") + sair + " closed the list; no screenshot was taken"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("did not show"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(QFile::exists(png));
}

TEST(FreightCommand, RefusesArgumentsItCannotRead) {
    QTemporaryDir dir;
    ExpectRefusals(dir, 2,
                   {
                       {{"--status", "open"}, "--status must be pending, closed or all"},
                       {{"--from", "32/13/2026"}, "--from needs a date"},
                       {{"--to", "-x"}, "--to needs a date"},
                       {{"--select", "5a"}, "--select needs a romaneio's number or trip:ID"},
                       {{"--select", "trip:"}, "--select needs a romaneio's number or trip:ID"},
                       {{"--press"}, "--press needs a value"},
                       {{"--carrier", "abc"}, "--carrier needs a carrier's code"},
                   });
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(FreightCommand, PressesOpenTheClosingEmailFormOfTheClosedRows) {
    QTemporaryDir dir;
    const QString png = dir.filePath("email.png");
    const auto r = Freight(dir, {"--status", "closed", "--from", "-21", "--press", "b_SelecionarTodos", "--press",
                                 "B_EnviarFechamento", "--screenshot", png});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const QImage email(png);
    ASSERT_FALSE(email.isNull());
    EXPECT_LT(email.width(), 1000);  // the e-mail form, not the list
}

TEST(FreightCommand, ASendThroughPressesIsQueuedAndTheOutboxWritesItsReport) {
    QTemporaryDir dir;
    const auto send = Freight(
        dir, {"--status", "closed", "--from", "-21", "--carrier", "101", "--press", "b_SelecionarTodos", "--press",
              "B_EnviarFechamento", "--press", "Spd_EnviarEmail", "--screenshot", dir.filePath("sent.png")});
    EXPECT_EQ(send.exitCode, 0) << send.err;
    // The question and the outcome the press brought up were answered with
    // their default buttons, each named after the window's text.
    EXPECT_TRUE(Has(send.err, "Deseja Enviar o Fechamento de Frete de Vendas")) << send.err;
    EXPECT_TRUE(Has(send.err, "Selecionada(s)?\nvorla-host: answered \"Sim\"\n")) << send.err;
    EXPECT_TRUE(Has(send.err, "E-mail(s) enviado(s) com sucesso!\nvorla-host: answered \"OK\"\n")) << send.err;

    const QString out = dir.filePath("outbox");
    const auto outbox = testsupport::RunProgram("vorla-host", {"--data", dir.filePath("db"), "outbox", "--out", out},
                                                testsupport::IsolatedEnvironment(dir.path()));
    EXPECT_EQ(outbox.exitCode, 0) << outbox.err;
    for (const char* part : {"e-mail 1,", "from: logistica@vorla.com.br", "to: fretes@rapidopantanal.com.br",
                             "subject: Fechamento de frete Transportes Rápido Pantanal Ltda - Frigorífico Vorla S.A.",
                             "about VORLA_VEN.TRANSPORTADORA 101", "attachment: FECHAMENTO_FRETE_101.PDF"})
        EXPECT_TRUE(Has(outbox.out, part)) << part << "\n" << outbox.out;
    const std::string pdf = out.toStdString() + "/1/FECHAMENTO_FRETE_101.PDF";
    EXPECT_TRUE(Has(testsupport::PdfToText(pdf), "Relatório de Fretes"));
    EXPECT_EQ(testsupport::PdfPageCount(pdf), 1);
}

TEST(FreightCommand, AnErrorMessageAPressBringsUpFailsTheRun) {
    QTemporaryDir dir;
    // Nothing ticked: the e-mail button refuses with an error message.
    const auto r = Freight(dir, {"--status", "closed", "--from", "-21", "--press", "B_EnviarFechamento", "--screenshot",
                                 dir.filePath("x.png")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(Has(r.err, "É necessário informar o(s) Romaneio(s)")) << r.err;
    EXPECT_TRUE(Has(r.err, "the module reported 1 error(s)")) << r.err;
}

TEST(FreightCommand, RefusesUnknownArguments) {
    QTemporaryDir dir;
    const auto r = Freight(dir, {"--bogus"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(Has(r.err, "unexpected argument --bogus")) << r.err;
}

}  // namespace
