// Several hosts at once on one database: each session leaves its connection
// parameters for the module in a table of its own, and the module of each
// takes that session's and no other's: its user, its company, its language.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "frame/Rotinas.h"
#include "host/HostSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/Transaction.h"
#include "server/Server.h"

namespace {

TEST(SessionParameters, EightSessionsAtOnceEachTakeOnlyTheirOwn) {
    QTemporaryDir dir;
    const std::string data = dir.filePath("data").toStdString();
    struct Clerk {
        std::string user;
        int company;
        int language;
    };
    std::vector<Clerk> clerks;
    std::vector<std::unique_ptr<host::HostSession>> sessions;
    for (int i = 0; i < 8; ++i) {
        clerks.push_back({"CLERK" + std::to_string(i + 1), 1 + i % 3, 1 + (i / 3) % 3});
        sessions.push_back(std::make_unique<host::HostSession>(data));
        server::SessionState& state = server::State(sessions.back()->Handle());
        state.user = clerks.back().user;
        state.empresa = clerks.back().company;
    }
    // Every host leaves its parameters before any module takes them: the
    // worst order for a table that sessions share.
    for (std::size_t i = 0; i < sessions.size(); ++i) sessions[i]->WriteConnectionParameters(clerks[i].language);
    db::SqliteStatement inFile(sessions.front()->Handle(), "SELECT COUNT(*) FROM main.\"VORLA.VORLA_SESSION\"");
    ASSERT_TRUE(inFile.Step());
    EXPECT_EQ(inFile.Column(0).i, 0) << "the file's table holds no session's parameters";

    for (std::size_t i = 0; i < sessions.size(); ++i) {
        const Clerk& c = clerks[i];
        db::Database database("Data_Base");
        database.Attach(sessions[i]->Handle());
        EXPECT_EQ(frame::LeParametrosSessao(), "SERVER NAME=" + sessions[i]->DatabasePath() + "\r\nUSER NAME=" +
                                                   c.user + "\r\nLANGUAGE=" + std::to_string(c.language) +
                                                   "\r\nDEFAULT COMPANY=" + std::to_string(c.company) + "\r\n")
            << c.user;
        database.Detach();
        EXPECT_EQ(sessions[i]->PendingParameterRows(), 0) << c.user;
    }
}

// The parameters are the session's own rows: a host starting while another
// one prints (and holds the file's write lock) leaves them at once.
TEST(SessionParameters, AreLeftWhileAnotherSessionHoldsTheWriteLock) {
    QTemporaryDir dir;
    host::HostSession starting(dir.filePath("data").toStdString());
    auto printing = db::SqliteSession::Open(starting.DatabasePath());
    const db::JoinOrOwnTransaction lock(*printing);
    EXPECT_NO_THROW(starting.WriteConnectionParameters(2));
    EXPECT_EQ(starting.PendingParameterRows(), 4);
}

}  // namespace
