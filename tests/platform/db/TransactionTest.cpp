// The transaction scope: joins the caller's transaction, or owns one and
// commits it.
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Exceptions.h"
#include "support/ServerFixture.h"

namespace {

// Rows are written through queries inside and around a transaction scope, then counted twice: on
// the working session, which sees its own uncommitted rows, and from a second session, which sees
// only committed ones. The difference between the two counts tells whether a scope committed, left
// its work to the caller or undid it. The keys mark who wrote a row, so that partial undoing
// shows. Scopes are closed by braces before the counts are taken, because leaving a scope without
// Commit is what rolls its work back.
class TransactionScope : public ::testing::Test {
protected:
    TransactionScope() { database.Attach(server.Handle()); }

    void Insert(int key) {
        db::Query q;
        q.SQL.Text("INSERT INTO VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO (ESPECIE, CHAVE) VALUES ('scope', :CHAVE)");
        q.ParamByName("CHAVE").AsInteger = key;
        q.ExecSQL();
    }
    // Counts on the session the database is attached to, so rows of a transaction still open are
    // included. For a joined scope after Commit this gives 1 while CommittedRows gives 0.
    long long Rows(int key) {
        return server.Count("FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE ESPECIE = 'scope' AND CHAVE = " +
                            std::to_string(key));
    }
    // What another session sees: only committed rows.
    long long CommittedRows(int key) {
        // Opened anew for each call and closed on return, so it reads the file's present state and
        // leaves no session behind to get in the way of the next write.
        auto other = db::SqliteSession::Open(server.Path());
        return db::Scalar(
                   *other,
                   "SELECT COUNT(*) FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE ESPECIE = 'scope' AND CHAVE = " +
                       std::to_string(key))
            .i;
    }

    // Declared before the database that is attached to its handle: members are destroyed in
    // reverse order, so the server outlives the database.
    testsupport::ServerDatabase server;
    db::Database database{"Data_Base"};
};

TEST_F(TransactionScope, JoinsTheCallersTransactionOrOwnsOne) {
    struct Case {
        bool callerTransaction, commit;
        bool joined;
        long long scopeRowsAfter, committedAfter;  // key 2 (the scope's)
        bool inTransactionAfter;
    };
    const Case cases[] = {
        // clang-format off
        {false, true, false, 1, 1, false},  // owns: Commit commits
        {false, false, false, 0, 0, false},  // owns: no Commit rolls back
        {true, true, true, 1, 0, true},  // joins: the caller commits later
        {true, false, true, 0, 0, true},  // joins: only its own work is undone
        // clang-format on
    };
    for (const auto& c : cases) {
        // Runs outside a transaction, as each round ends with none open, so the rows of the round
        // before are gone for both sessions.
        server.Exec("DELETE FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE ESPECIE = 'scope'");
        if (c.callerTransaction) database.StartTransaction();
        // Written before the scope begins: in the caller's transaction if there is one, otherwise
        // committed by itself. It must survive in all four cases, which shows that undoing the
        // scope does not reach back past its start.
        Insert(1);
        {
            db::JoinOrOwnTransaction tx(database);
            EXPECT_EQ(tx.Joined(), c.joined);
            EXPECT_TRUE(database.InTransaction());
            Insert(2);
            if (c.commit) tx.Commit();
        }
        const std::string what =
            std::string(c.callerTransaction ? "caller's" : "own") + (c.commit ? " commit" : " no commit");
        EXPECT_EQ(Rows(1), 1) << what;
        EXPECT_EQ(Rows(2), c.scopeRowsAfter) << what;
        EXPECT_EQ(CommittedRows(2), c.committedAfter) << what;
        EXPECT_EQ(database.InTransaction(), c.inTransactionAfter) << what;
        // Reached only in the joined cases. The caller's Commit publishes key 1 and, if the scope
        // had committed, key 2; work the scope had undone must not come back with it.
        if (database.InTransaction()) {
            database.Commit();
            EXPECT_EQ(CommittedRows(1), 1) << what;
            EXPECT_EQ(CommittedRows(2), c.scopeRowsAfter) << what;
        }
    }
}

// The inner scope joins the outer one, so its failure may undo key 2 only. Key 3 is written
// afterwards to show that the outer transaction is still usable, and it is committed together with
// key 1.
TEST_F(TransactionScope, AFailedInnerScopeLeavesTheOuterScopesWork) {
    {
        db::JoinOrOwnTransaction outer(database);
        Insert(1);
        try {
            db::JoinOrOwnTransaction inner(database);
            Insert(2);
            // The exception leaves the inner scope before its Commit. The scope's destructor runs
            // during unwinding, before the handler is entered, so key 2 is already undone when key
            // 3 is inserted.
            throw rtl::EDatabaseError("falhou");
        } catch (const rtl::EDatabaseError&) {}
        Insert(3);
        outer.Commit();
    }
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(CommittedRows(1), 1);
    EXPECT_EQ(CommittedRows(2), 0);
    EXPECT_EQ(CommittedRows(3), 1);
}

TEST_F(TransactionScope, AServerBlockThatCommitsLeavesTheScopeNothingToDo) {
    // Both ways are tried because the block's COMMIT ends whichever transaction is open, the
    // scope's own or the caller's that it joined.
    for (bool caller : {false, true}) {
        server.Exec("DELETE FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE ESPECIE = 'scope'");
        if (caller) database.StartTransaction();
        {
            db::JoinOrOwnTransaction tx(database);
            Insert(1);
            db::Query block;
            block.SQL.Text("BEGIN VORLA.PKG_VORLA.SET_EMPRESA(2); COMMIT; END;");
            block.ExecSQL();
            EXPECT_FALSE(database.InTransaction());
            // No transaction is left to commit at this point, and Commit must accept that quietly.
            // The checks after the brace cover the destructor too: it neither opens a transaction
            // nor takes back the row the block committed.
            EXPECT_NO_THROW(tx.Commit());
        }
        EXPECT_FALSE(database.InTransaction()) << caller;
        EXPECT_EQ(CommittedRows(1), 1) << caller;
    }
}

}  // namespace
