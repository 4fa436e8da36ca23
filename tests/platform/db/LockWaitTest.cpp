// Two sessions on one database file: work that must write waits for the
// other session's write lock instead of failing at once, and a lock held
// beyond the wait is told with the database file and its cause.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Exceptions.h"
#include "support/ServerFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

class LockWait : public ::testing::Test {
protected:
    LockWait() { database.Attach(server.Handle()); }
    ~LockWait() override {
        if (release_.joinable()) release_.join();
    }

    // Another session takes the write lock and writes; it commits after
    // `hold` (never during the test when hold is zero).
    void OtherSessionWrites(std::chrono::milliseconds hold) {
        other_ = db::SqliteSession::Open(server.Path());
        other_->StartTransaction();
        db::Run(*other_,
                "INSERT INTO VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO (ESPECIE, DOCUMENTO) VALUES ('outra', 'sessao')");
        if (hold.count() > 0)
            release_ = std::thread([this, hold] {
                std::this_thread::sleep_for(hold);
                other_->Commit();
            });
    }

    void Select(const std::string& sql) {
        db::Query q;
        q.SQL.Text(sql);
        q.Open();
    }
    void Exec(const std::string& sql) {
        db::Query q;
        q.SQL.Text(sql);
        q.ExecSQL();
    }

    testsupport::ServerDatabase server;
    db::Database database{"Data_Base"};
    std::unique_ptr<db::SqliteSession> other_;
    std::thread release_;
};

struct Work {
    const char* name;
    std::function<void()> run;
};

// Work of this session that reads before it writes. SQLite cannot make a
// reading transaction wait for the write lock: it fails at once unless the
// transaction took the lock when it began, or the work runs again as a whole.
TEST_F(LockWait, WorkThatReadsBeforeItWritesWaitsForAnotherSessionsLock) {
    const Work cases[] = {
        {"a transaction that reads, then writes",
         [this] {
             database.StartTransaction();
             Select("SELECT COUNT(*) N FROM VORLA_FIS.EMPRESA");
             Exec(
                 "INSERT INTO VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO (ESPECIE, DOCUMENTO) VALUES ('esta', 'transacao')");
             database.Commit();
         }},
        {"a transaction scope that reads, then writes",
         [this] {
             db::JoinOrOwnTransaction tx(database);
             Select("SELECT COUNT(*) N FROM VORLA_FIS.EMPRESA");
             Exec("INSERT INTO VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO (ESPECIE, DOCUMENTO) VALUES ('este', 'escopo')");
             tx.Commit();
         }},
        {"a query whose sequence writes",
         [this] { Select("SELECT VORLA.SQ_NOTIFICACAO.NEXTVAL ID FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"); }},
    };
    for (const auto& work : cases) {
        OtherSessionWrites(std::chrono::milliseconds(400));
        EXPECT_NO_THROW(work.run()) << work.name;
        if (database.InTransaction()) database.Rollback();
        release_.join();
        other_.reset();
    }
    // Both sessions' rows are there: the waits ended in commits, not in
    // lost work.
    EXPECT_EQ(server.Count("FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE ESPECIE = 'outra'"), 3);
    EXPECT_EQ(server.Count("FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE ESPECIE IN ('esta', 'este')"), 2);
    EXPECT_EQ(server.Scalar("SELECT VORLA.SQ_NOTIFICACAO.CURRVAL FROM DUAL").i, 1);
}

TEST_F(LockWait, ALockHeldBeyondTheWaitNamesTheDatabaseAndTheOtherSession) {
    const Work cases[] = {
        {"a statement",
         [this] { Exec("INSERT INTO VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO (ESPECIE) VALUES ('esta')"); }},
        {"a query whose sequence writes",
         [this] { Select("SELECT VORLA.SQ_NOTIFICACAO.NEXTVAL ID FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"); }},
    };
    OtherSessionWrites(std::chrono::milliseconds(0));
    const std::string file = std::filesystem::canonical(server.Path()).string();
    for (const auto& c : cases) {
        const auto start = Clock::now();
        try {
            c.run();
            ADD_FAILURE() << c.name << ": no error while another session holds the lock";
        } catch (const rtl::EDatabaseError& e) {
            const std::string message = e.what();
            const std::string first = message.substr(0, message.find('\n'));
            EXPECT_NE(first.find(file), std::string::npos) << c.name << ": " << message;
            EXPECT_NE(first.find("another session holds"), std::string::npos) << c.name << ": " << message;
            EXPECT_TRUE(db::IsLockConflict(e.ErrorCode())) << c.name << ": " << e.ErrorCode();
        }
        // It waited for the lock before it gave up.
        EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(db::kLockWaitMs - 500)) << c.name;
        EXPECT_FALSE(database.InTransaction()) << c.name;
    }
    other_->Rollback();
    EXPECT_EQ(server.Count("FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE ESPECIE = 'esta'"), 0);
}

}  // namespace
