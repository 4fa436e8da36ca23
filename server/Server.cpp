#include "server/Server.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/db/DatabaseError.h"
#include "platform/db/OracleFunctions.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/Transaction.h"
#include "server/StoredCode.h"
#include "server/demo/DemoData.h"
#include "server/schema/Schema.h"

namespace server {

namespace {

std::mutex& StatesMutex() {
    static std::mutex m;
    return m;
}
std::map<sqlite3*, SessionState*>& States() {
    static std::map<sqlite3*, SessionState*> states;
    return states;
}

struct StateHolder {
    sqlite3* db;
    SessionState state;
};

// The state lives as long as the connection: SQLite frees it on close.
void DestroyState(void* p) {
    auto* holder = static_cast<StateHolder*>(p);
    {
        std::lock_guard lock(StatesMutex());
        auto it = States().find(holder->db);
        if (it != States().end() && it->second == &holder->state) States().erase(it);
    }
    delete holder;
}

void NoOp(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

// SQLite's automatic extension: runs inside sqlite3_open of every new
// connection. A failure fails the open with its message.
int InstallOnOpen(sqlite3* db, char** error, const struct sqlite3_api_routines*) {
    try {
        Install(db);
        return SQLITE_OK;
    } catch (const std::exception& e) {
        if (error) *error = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
}

// The value lists of VORLA.CLAUSULA_IN belong to the session that writes
// them, as a temporary table of the server keeps its rows per session: one
// user's list for a print or an e-mail is never read, replaced or deleted by
// another user doing the same at the same moment. A temporary table of the
// connection of the same name hides the file's table from every statement of
// the connection, so the module's SQL stays as it is.
const char* const kSessionTables = R"SQL(
CREATE TEMP TABLE IF NOT EXISTS "VORLA.CLAUSULA_IN" (
    CHAVE     INTEGER NOT NULL,
    NUMERO    REAL,
    DATA      DATE,
    CARACTER  TEXT
);
CREATE INDEX IF NOT EXISTS temp."VORLA.CLAUSULA_IN_CHAVE" ON "VORLA.CLAUSULA_IN" (CHAVE);
CREATE TEMP TRIGGER IF NOT EXISTS "VORLA.CLAUSULA_IN_CONVERTE" AFTER INSERT ON temp."VORLA.CLAUSULA_IN"
WHEN typeof(NEW.NUMERO) = 'text' OR typeof(NEW.DATA) = 'text'
BEGIN
    UPDATE "VORLA.CLAUSULA_IN"
       SET NUMERO = CASE WHEN typeof(NEW.NUMERO) = 'text' THEN TO_NUMBER(NEW.NUMERO) ELSE NEW.NUMERO END,
           DATA = CASE WHEN typeof(NEW.DATA) = 'text' THEN ORA_TEXT_TO_DATE(NEW.DATA) ELSE NEW.DATA END
     WHERE rowid = NEW.rowid;
END;
)SQL";

void CreateSessionTables(sqlite3* db) {
    char* error = nullptr;
    if (sqlite3_exec(db, kSessionTables, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        db::RaiseDatabaseError("Cannot create the session tables: " + message);
    }
}

}  // namespace

void Install(sqlite3* db) {
    db::RegisterOracleFunctions(db);
    {
        std::lock_guard lock(StatesMutex());
        if (!States().count(db)) {
            auto* holder = new StateHolder{db, {}};
            States()[db] = &holder->state;
            sqlite3_create_function_v2(db, "ORA_SERVER_SESSION", 0, SQLITE_UTF8, holder, NoOp, nullptr, nullptr,
                                       DestroyState);
        }
    }
    InstallCoreRoutines(db);
    InstallFreightRoutines(db);
    InstallPrintingRoutines(db);
    CreateSessionTables(db);
}

void ServeEveryConnection() {
    // The entry point's declared type is void(void); SQLite calls it with
    // the extension arguments.
    sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(InstallOnOpen));
}

SessionState& State(sqlite3* db) {
    std::lock_guard lock(StatesMutex());
    auto it = States().find(db);
    if (it == States().end()) db::RaiseDatabaseError("The server's stored code is not installed on this connection");
    return *it->second;
}

void CreateSchema(db::SqliteSession& session) {
    // The file's own table of a session table gets its index and trigger
    // only while the connection's table does not hide it.
    session.ExecNative("DROP TABLE IF EXISTS temp.\"VORLA.CLAUSULA_IN\"");
    for (const char* script : SchemaScripts()) session.ExecuteScript(script);
    session.ClearTranslations();
    CreateSessionTables(session.Handle());
}

void SeedDemoData(db::SqliteSession& session) {
    SeedCoreDemoData(session);
    SeedPrintingDemoData(session);
    SeedFreightDemoData(session);
}

SchemaVersionMismatch::SchemaVersionMismatch(int found, int expected)
    : std::runtime_error("the database has schema version " + std::to_string(found) + ", this build makes version " +
                         std::to_string(expected)),
      found_(found),
      expected_(expected) {}

int SchemaVersion(sqlite3* db) {
    db::SqliteStatement st(db, "PRAGMA main.user_version");
    return st.Step() ? static_cast<int>(st.Column(0).i) : 0;
}

bool HoldsServerSchema(sqlite3* db) {
    db::SqliteStatement st(db,
                           "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = 'VORLA.VORLA_SESSION'");
    return st.Step();
}

std::unique_ptr<db::SqliteSession> OpenServer(const std::string& path, bool seedDemoData) {
    const bool fresh = !std::filesystem::exists(path);
    auto session = db::SqliteSession::Open(path);
    Install(session->Handle());
    if (fresh) {
        db::JoinOrOwnTransaction create(*session);
        CreateSchema(*session);
        if (seedDemoData) SeedDemoData(*session);
        // Written in the same transaction: a file has its version only when
        // everything of that version is in it.
        db::SqliteStatement(session->Handle(), "PRAGMA main.user_version = " + std::to_string(kSchemaVersion)).Run();
        create.Commit();
    } else if (HoldsServerSchema(session->Handle())) {
        const int found = SchemaVersion(session->Handle());
        if (found != kSchemaVersion) throw SchemaVersionMismatch(found, kSchemaVersion);
    }
    return session;
}

}  // namespace server
