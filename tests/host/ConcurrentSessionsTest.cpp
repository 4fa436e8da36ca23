// Several clerks at once on one data folder: eight hosts print a guide of an
// order each, marking its lots, while two more send carriers their closing
// e-mails. Each print prints its own order and marks its own lots, no host
// fails for another's lock, and the database stays sound.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/SqliteEngine.h"
#include "platform/db/SqliteStatement.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The printed texts of a page dump, without the date parts (style 16) of
// the day the host ran.
std::string printedTexts(const QString& path) {
    std::ifstream in(path.toStdString());
    std::string line, texts;
    while (std::getline(in, line))
        if (line.size() > 12 && line.compare(7, 5, "  64 ") == 0) texts += line + "\n";
    return texts;
}

struct Host {
    Host(QString n, QStringList a) : name(std::move(n)), args(std::move(a)) {}
    QString name;
    QStringList args;
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    std::string out, err;
    int exitCode = -2;  // crashed or did not end in time
};

// The lots the module marks for an order: those its items shipped from a
// plant of the order's company.
std::map<long long, std::set<long long>> lotsOfOrders(db::SqliteSession& session, const std::vector<int>& orders) {
    std::map<long long, std::set<long long>> lots;
    for (int order : orders) {
        auto cmd = session.Prepare(R"(
            SELECT LE.ID_LOTE_ENTRADA
              FROM VORLA_FIS.EMPRESA E
              JOIN VORLA_VEN.PEDIDO P ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
              JOIN VORLA_VEN.ITEM_PEDIDO IP ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
              JOIN VORLA_VEN.ITEM_PEDIDO_LOTE IPL ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
              JOIN VORLA_PCP.LOTE_ENTRADA LE ON IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE
             WHERE TO_CHAR(E.SIF) = LE.CODIGO_SIF AND P.SEQUENCIAL_PEDIDO = )" +
                                   std::to_string(order));
        cmd->Execute();
        while (cmd->Fetch()) lots[order].insert(cmd->Column(0).i);
    }
    return lots;
}

// Every lot's mark as "kind/number".
std::map<long long, std::string> marks(db::SqliteSession& session) {
    std::map<long long, std::string> all;
    auto cmd = session.Prepare(
        "SELECT ID_LOTE_ENTRADA, NVL(TIPO_DOCUMENTO, '-') || '/' ||"
        " NVL(TO_CHAR(NUMERO_DOCUMENTO), '-') FROM VORLA_PCP.LOTE_ENTRADA");
    cmd->Execute();
    while (cmd->Fetch()) all[cmd->Column(0).i] = std::string(cmd->Column(1).Bytes());
    return all;
}

// Starts every host at once and waits for each to end.
void runTogether(std::vector<Host>& hosts, const QProcessEnvironment& env, const QString& workingDirectory) {
    const QString program = QString::fromStdString(testsupport::binDir() + "/vorla-host");
    for (auto& h : hosts) {
        h.process->setProcessEnvironment(env);
        h.process->setWorkingDirectory(workingDirectory);
        h.process->start(program, h.args);
    }
    for (auto& h : hosts) {
        if (!h.process->waitForFinished(180000)) {
            h.process->kill();
            h.process->waitForFinished();
        } else if (h.process->exitStatus() == QProcess::NormalExit) {
            h.exitCode = h.process->exitCode();
        }
        h.out = h.process->readAllStandardOutput().toStdString();
        h.err = h.process->readAllStandardError().toStdString();
    }
}

TEST(ConcurrentSessions, EightPrintsAndTwoClosingEmailsOnOneDatabaseKeepToTheirOwnOrders) {
    QTemporaryDir dir;
    const auto env = testsupport::IsolatedEnvironment(dir.path());
    const QString data = dir.filePath("db");
    const std::string program = testsupport::binDir() + "/vorla-host";
    const std::vector<int> orders = {1, 2, 3, 4, 6, 7, 8, 12};
    auto printArgs = [&](int order, int number, const QString& out) {
        return QStringList{"--data",        data,
                           "print",         "ex_ImpressaoGuiaTransitoVastoni",
                           "--kind",        "guia",
                           "--orders",      QString::number(order),
                           "--certificate", QString::number(number),
                           "--out",         out};
    };

    // What each order prints when it prints alone.
    std::map<int, std::string> alone;
    for (int order : orders) {
        const QString out = dir.filePath(QString("alone-%1.txt").arg(order));
        const auto r = testsupport::RunProgramAt(program, printArgs(order, 600 + order, out), env, 120000, dir.path());
        ASSERT_EQ(r.exitCode, 0) << order << r.err;
        alone[order] = printedTexts(out);
        ASSERT_FALSE(alone[order].empty()) << order;
    }
    std::map<long long, std::set<long long>> lots;
    std::map<long long, std::string> before;
    {
        auto session = db::SqliteSession::Open(data.toStdString() + "/vorla.db");
        lots = lotsOfOrders(*session, orders);
        before = marks(*session);
    }

    // All at once.
    std::vector<Host> hosts;
    for (int order : orders)
        hosts.emplace_back(QString("print %1").arg(order),
                           printArgs(order, 700 + order, dir.filePath(QString("together-%1.txt").arg(order))));
    for (const char* carrier : {"101", "102"})
        hosts.emplace_back(
            QString("e-mail %1").arg(carrier),
            QStringList{"--data", data, "freight", "--status", "closed", "--from", "-21", "--carrier", carrier,
                        "--press", "b_SelecionarTodos", "--press", "B_EnviarFechamento", "--press", "Spd_EnviarEmail",
                        "--screenshot", dir.filePath(QString("sent-%1.png").arg(carrier))});
    runTogether(hosts, env, dir.path());

    for (std::size_t i = 0; i < orders.size(); ++i) {
        const Host& h = hosts[i];
        const int order = orders[i];
        const std::string name = h.name.toStdString();
        EXPECT_EQ(h.exitCode, 0) << name << "\n" << h.err;
        EXPECT_FALSE(has(h.err, "locked")) << name << "\n" << h.err;
        EXPECT_EQ(printedTexts(dir.filePath(QString("together-%1.txt").arg(order))), alone[order]) << name;
        // It says it marked its order's lots and no other.
        std::string said;
        for (long long lot : lots[order])
            said += "marked lot " + std::to_string(lot) + " of order " + std::to_string(order) + " with guia " +
                    std::to_string(700 + order) + " (was guia " + std::to_string(600 + order) + ")\n";
        EXPECT_EQ(h.out.substr(h.out.find('\n') + 1), said) << name;
    }
    for (std::size_t i = orders.size(); i < hosts.size(); ++i) {
        const Host& h = hosts[i];
        const std::string name = h.name.toStdString();
        EXPECT_EQ(h.exitCode, 0) << name << "\n" << h.err;
        EXPECT_FALSE(has(h.err, "locked")) << name << "\n" << h.err;
        EXPECT_TRUE(has(h.err, "E-mail(s) enviado(s) com sucesso!")) << name << "\n" << h.err;
    }

    auto session = db::SqliteSession::Open(data.toStdString() + "/vorla.db");
    // Each order's lots carry its own guide; every other lot is as it was.
    std::map<long long, std::string> expected = before;
    for (const auto& [order, orderLots] : lots)
        for (long long lot : orderLots) expected[lot] = "G/" + std::to_string(700 + order);
    EXPECT_EQ(marks(*session), expected);
    EXPECT_EQ(db::Scalar(*session, "SELECT COUNT(*) FROM VORLA_PCP.LOTE_ENTRADA").i,
              static_cast<long long>(before.size()));
    // Each carrier got one e-mail with its own report.
    for (const char* carrier : {"101", "102"}) {
        const std::string where = std::string(
                                      " FROM VORLA.NOTIFICACAO N JOIN VORLA.NOTIFICACAO_ANEXO A"
                                      " ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO WHERE N.CHAVE = '") +
                                  carrier + "'";
        EXPECT_EQ(db::Scalar(*session, "SELECT COUNT(*)" + where).i, 1) << carrier;
        EXPECT_EQ(db::Scalar(*session, "SELECT MAX(A.NOME_ARQUIVO)" + where).s,
                  std::string("FECHAMENTO_FRETE_") + carrier + ".PDF");
        EXPECT_GT(db::Scalar(*session, "SELECT MAX(LENGTH(A.ANEXO))" + where).i, 1000) << carrier;
    }
    EXPECT_EQ(db::Scalar(*session, "SELECT COUNT(*) FROM VORLA.NOTIFICACAO").i, 2);
    db::SqliteStatement check(session->Handle(), "PRAGMA integrity_check");
    ASSERT_TRUE(check.Step());
    EXPECT_EQ(check.Column(0).Bytes(), "ok");
}

// Eight hosts at once, in three languages: the module of each takes its own
// host's language, which the captions of its windows show: each host presses
// the detail's exit button by the caption of its language.
TEST(ConcurrentSessions, EightHostsAtOnceEachTakeTheirOwnLanguage) {
    QTemporaryDir dir;
    const auto env = testsupport::IsolatedEnvironment(dir.path());
    const QString data = dir.filePath("db");
    ASSERT_EQ(testsupport::RunProgramAt(testsupport::binDir() + "/vorla-host", {"--data", data, "info"}, env, 120000)
                  .exitCode,
              0);
    const char* const exitCaptions[] = {"Sair", "Salir", "Exit"};  // languages 1, 2, 3
    std::vector<Host> hosts;
    for (int i = 0; i < 8; ++i) {
        const int language = 1 + i % 3;
        hosts.emplace_back(QString("language %1, host %2").arg(language).arg(i),
                           QStringList{"--data", data, "--language", QString::number(language), "freight", "--select",
                                       "513", "--press", "b_detalhe", "--press", exitCaptions[language - 1],
                                       "--screenshot", dir.filePath(QString("list-%1.png").arg(i))});
    }
    runTogether(hosts, env, dir.path());
    for (const Host& h : hosts) {
        EXPECT_EQ(h.exitCode, 0) << h.name.toStdString() << "\n" << h.err;
        EXPECT_FALSE(has(h.err, "did not take the connection parameters")) << h.name.toStdString() << "\n" << h.err;
    }
}

// Two hosts started at once on an empty folder, round after round: one of
// them gives the new database its name, the other opens that one; neither
// removes anything, and both print and mark their own order on it.
TEST(ConcurrentSessions, TwoFirstStartsAtOnceWorkOnOneDatabase) {
    QTemporaryDir dir;
    const auto env = testsupport::IsolatedEnvironment(dir.path());
    for (int round = 0; round < 8; ++round) {
        const QString data = dir.filePath(QString("round-%1").arg(round));
        std::vector<Host> hosts;
        for (int order : {1, 2})
            hosts.emplace_back(
                QString("round %1, order %2").arg(round).arg(order),
                QStringList{"--data", data, "print", "ex_ImpressaoGuiaTransitoVastoni", "--kind", "guia", "--orders",
                            QString::number(order), "--certificate", QString::number(100 * order + round), "--out",
                            dir.filePath(QString("guia-%1-%2.txt").arg(round).arg(order))});
        runTogether(hosts, env, dir.path());
        for (const Host& h : hosts) EXPECT_EQ(h.exitCode, 0) << h.name.toStdString() << "\n" << h.err;

        // The one database, and nothing the hosts made on the way.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(data.toStdString()))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(std::count(names.begin(), names.end(), "vorla.db"), 1) << "round " << round;
        for (const std::string& name : names)
            EXPECT_TRUE(name == "vorla.db" || name == "vorla.db-wal" || name == "vorla.db-shm")
                << "round " << round << ": " << name;
        if (!std::filesystem::exists(data.toStdString() + "/vorla.db")) continue;
        auto session = db::SqliteSession::Open(data.toStdString() + "/vorla.db");
        const auto lots = lotsOfOrders(*session, {1, 2});
        const auto now = marks(*session);
        for (const auto& [order, orderLots] : lots)
            for (long long lot : orderLots)
                EXPECT_EQ(now.at(lot), "G/" + std::to_string(100 * order + round))
                    << "round " << round << ", lot " << lot << " of order " << order;
    }
}

}  // namespace
