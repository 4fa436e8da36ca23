// The SQLite statement handle, the one reader of SQLite values and the
// engine's result code in database errors.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/SqliteStatement.h"
#include "platform/rtl/Exceptions.h"
#include "support/ServerFixture.h"

namespace {

using Kind = db::SqlValue::Kind;

// SQLite is driven through the layer's own statement handle and session, from preparing and
// binding to stepping, reading and failing. Values are read both as cells of the current row and
// as values of their own, and the two must agree. Errors arrive as EDatabaseError, and a prepared
// statement must not outlive its handle whichever way the handle ends. Small in-memory databases
// serve where plain SQLite is enough; the error codes are checked on the server database, since
// some come from its routines and constraints.
TEST(SqliteValues, EachStorageClassReadsAsItsKind) {
    struct Case {
        const char* expr;
        Kind kind;
        // Length counts here, not just content: the X'00FF0A' row gives its string an explicit
        // length of 3, because a string built from the literal alone would end at the leading zero
        // byte and be empty.
        std::string bytes;
        double number;
    };
    const Case cases[] = {
        {"7", Kind::Integer, "", 7},
        {"-2.5", Kind::Float, "", -2.5},
        {"'ação'", Kind::Text, "ação", 0},
        {"''", Kind::Null, "", 0},  // empty text is null, as on the server
        {"NULL", Kind::Null, "", 0},
        {"X''", Kind::Blob, "", 0},
        {"X'00FF0A'", Kind::Blob, std::string("\0\xff\n", 3), 0},
    };
    auto session = db::SqliteSession::Open(":memory:");
    for (const auto& c : cases) {
        db::SqliteStatement st(session->Handle(), std::string("SELECT ") + c.expr);
        ASSERT_TRUE(st.Step()) << c.expr;
        // Both reads come before the second Step, since SQLite keeps a column's text and blob
        // pointers valid only until the statement moves on.
        const db::Cell cell = st.Column(0);
        EXPECT_EQ(cell.kind, c.kind) << c.expr;
        EXPECT_EQ(cell.Bytes(), c.bytes) << c.expr;
        // Number is asked only of numeric cells; the other kinds count as 0, which is what their
        // rows in the table hold.
        EXPECT_EQ(cell.IsNumber() ? cell.Number() : 0, c.number) << c.expr;
        const db::SqlValue owned = st.Value(0);
        EXPECT_EQ(owned.kind, c.kind) << c.expr;
        EXPECT_EQ(owned.s, c.bytes) << c.expr;
        EXPECT_FALSE(st.Step()) << c.expr;
    }
}

// sqlite3_next_stmt with a null statement returns the connection's first prepared statement, or
// null if there is none. It therefore finds any statement left behind by a failed run, a failed
// prepare or a move.
TEST(SqliteStatements, FinaliseThemselvesAlsoAfterAnError) {
    auto session = db::SqliteSession::Open(":memory:");
    sqlite3* h = session->Handle();
    session->ExecNative("CREATE TABLE T (K INTEGER PRIMARY KEY)");
    try {
        db::SqliteStatement ins(h, "INSERT INTO T VALUES (?1)");
        // The key is bound once and the statement run twice. The binding is still there on the
        // second run, so it inserts 1 again and breaks the primary key.
        ins.BindAll({db::SqlValue::Int(1)});
        ins.Run();
        ins.Run();  // the same key again
        FAIL() << "the second insert went through";
    } catch (const rtl::EDatabaseError&) {}
    // Here the error comes while the handle is being constructed, from preparing the text, so
    // there is no finished object to clean up later.
    EXPECT_THROW(db::SqliteStatement(h, "SELECT * FROM NAO_EXISTE"), rtl::EDatabaseError);
    {
        // A statement moved from keeps nothing; the one moved to runs and knows its tail.
        db::SqliteStatement first(h, "SELECT K FROM T; SELECT 2");
        db::SqliteStatement second = std::move(first);
        EXPECT_FALSE(first);
        // The tail starts right after the first statement's semicolon, so the space before SELECT
        // 2 belongs to it.
        EXPECT_EQ(second.Tail(), " SELECT 2");
        ASSERT_TRUE(second.Step());
        EXPECT_EQ(second.Column(0).i, 1);
        // One statement is still open at this point. This shows that the lookup does find live
        // statements, so the null result after the block means something.
        EXPECT_NE(sqlite3_next_stmt(h, nullptr), nullptr);
    }
    EXPECT_EQ(sqlite3_next_stmt(h, nullptr), nullptr);
}

// Run binds the values in order; Scalar reads the first cell, null without a row,
// and leaves the session free for the next statement.
TEST(SessionStatements, RunBindsInOrderAndScalarReadsTheFirstCell) {
    auto session = db::SqliteSession::Open(":memory:");
    session->ExecNative("CREATE TABLE T (K INTEGER, V TEXT)");
    db::Run(*session, "INSERT INTO T (K, V) VALUES (:1, :2)", {db::SqlValue::Int(2), db::SqlValue::Text("dois")});
    db::Run(*session, "INSERT INTO T (K, V) VALUES (:1, :2)", {db::SqlValue::Int(1), db::SqlValue::Text("um")});
    EXPECT_EQ(db::Scalar(*session, "SELECT V FROM T WHERE K = 2").s, "dois");
    // 'dois' sorts before 'um', so the first row is the one with K = 2. Taking the lowest key or
    // the last row would give 1.
    EXPECT_EQ(db::Scalar(*session, "SELECT K FROM T ORDER BY V").i, 2);
    EXPECT_EQ(db::Scalar(*session, "SELECT V FROM T WHERE K = 3").kind, Kind::Null);
    db::Run(*session, "DELETE FROM T WHERE K = 1");
    EXPECT_EQ(db::Scalar(*session, "SELECT COUNT(*) FROM T").i, 1);
}

TEST(SqliteStatements, ErrorsKeepTheEnginesResultCode) {
    testsupport::ServerDatabase server;
    db::Database database{"Data_Base"};
    database.Attach(server.Handle());
    // Gives -1 when nothing is thrown. That must differ from 0, the code of an error the layer
    // raises itself, or a missing error would pass for such a refusal.
    auto codeOf = [](auto&& run) {
        try {
            run();
        } catch (const rtl::EDatabaseError& e) {
            return e.ErrorCode();
        }
        return -1;
    };
    // Returns a function holding its own copy of the SQL, so building the table of cases runs
    // nothing; each statement runs when codeOf calls it.
    auto exec = [](const std::string& sql) {
        return [sql] {
            db::Query q;
            q.SQL.Text(sql);
            q.ExecSQL();
        };
    };
    server.FailRoutine("VORLA.PKG_VORLA.SET_EMPRESA", "ORA-20999: recusado");
    struct Case {
        const char* what;
        std::function<void()> run;
        int code;
    };
    // The two constraint cases expect SQLite's extended codes, which tell a duplicate key from a
    // missing value. The primary code SQLITE_CONSTRAINT would be the same for both.
    const Case cases[] = {
        {"duplicate key", exec("INSERT INTO VORLA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'X')"),
         SQLITE_CONSTRAINT_PRIMARYKEY},
        // clang-format off
        {"missing value", exec("INSERT INTO VORLA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (9)"), SQLITE_CONSTRAINT_NOTNULL},
        {"unknown table", exec("SELECT 1 FROM VORLA.NAO_EXISTE"), SQLITE_ERROR},
        {"failing routine", exec("BEGIN VORLA.PKG_VORLA.SET_EMPRESA(2); END;"), SQLITE_ERROR},
        {"the layer's own refusal", [] { db::Query q; q.SQL.Text("SELECT 1 X FROM DUAL"); q.Open(); q.FieldByName("Y"); }, 0},
        {"syntax error", [&] { db::SqliteStatement(server.Handle(), "SELEC 1"); }, SQLITE_ERROR},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(codeOf(c.run), c.code) << c.what;
}

}  // namespace
