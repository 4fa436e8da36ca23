#include "server/Server.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/db/DatabaseError.h"
#include "platform/db/OracleFunctions.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SaveFile.h"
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
// connection. A failure fails the open with its message and its code (a
// lock another session held beyond the wait stays a lock conflict).
int InstallOnOpen(sqlite3* db, char** error, const struct sqlite3_api_routines*) {
    try {
        Install(db);
        return SQLITE_OK;
    } catch (const rtl::EDatabaseError& e) {
        if (error) *error = sqlite3_mprintf("%s", e.what());
        return e.ErrorCode() ? e.ErrorCode() : SQLITE_ERROR;
    } catch (const std::exception& e) {
        if (error) *error = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
}

// The session's own tables, as a temporary table of the server keeps its
// rows per session. A temporary table of the connection of the same name
// hides the file's table from every statement of the connection, so the
// module's SQL stays as it is.
// - VORLA.VORLA_SESSION: the connection parameters the host leaves for the
//   module (server, user, company, language). Two hosts starting together
//   never take, or delete, each other's: a session never acts as another
//   session's user or company.
// - VORLA.CLAUSULA_IN: the value lists. One user's list for a print or an
//   e-mail is never read, replaced or deleted by another user doing the same
//   at the same moment.
const char* const kSessionTables = R"SQL(
CREATE TEMP TABLE IF NOT EXISTS "VORLA.VORLA_SESSION" (
    NAME     TEXT,
    C_VALUE  TEXT,
    N_VALUE  REAL
);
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
        const int code = sqlite3_extended_errcode(db);
        db::RaiseDatabaseError("Cannot create the session tables: " + db::EngineMessage(db, message, code), {}, code);
    }
}

}  // namespace

void Install(sqlite3* db) {
    // Reading the file's schema for the session tables needs the lock that
    // a session closing at this moment holds: it is waited for as a write
    // transaction waits, from the first statement of the connection on.
    sqlite3_busy_timeout(db, db::kLockWaitMs);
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
    session.ExecNative("DROP TABLE IF EXISTS temp.\"VORLA.VORLA_SESSION\"");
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

namespace {

namespace fs = std::filesystem;

[[noreturn]] void FailToMake(const fs::path& file, int error) {
    throw std::system_error(error, std::generic_category(), "cannot make the database file " + file.string());
}

// The files of a new database under its temporary name: only these are
// removed when it cannot be made, never a file that was there before.
class NewFile {
public:
    explicit NewFile(const fs::path& target) {
        const int fd = rtl::CreateBeside(target.string(), 0644, path_);
        if (fd < 0) FailToMake(target, errno);
        ::close(fd);
    }
    ~NewFile() {
        // Its journal files stay under the temporary name (empty once the
        // journal went into the file).
        for (const char* suffix : {"-wal", "-shm", "-journal"}) ::unlink((path_ + suffix).c_str());
        if (!named_) ::unlink(path_.c_str());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    const std::string& Path() const { return path_; }
    // The file took its name: its temporary name is gone.
    void Named() { named_ = true; }

private:
    std::string path_;
    bool named_ = false;
};

void SyncPath(const std::string& path, bool folder, const fs::path& target) {
    if (rtl::SyncToDisk(path, folder) != 0) FailToMake(target, errno);
}

}  // namespace

std::string LinkedFile(const std::string& path) {
    fs::path file = path;
    std::error_code ec;
    for (int depth = 0; depth < 40 && fs::is_symlink(fs::symlink_status(file, ec)); ++depth) {
        const fs::path target = fs::read_symlink(file, ec);
        if (ec) break;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file.string();
}

bool CreateServerFile(const std::string& path, bool seedDemoData) {
    // Made whole under a name of its own beside the file it becomes (the end
    // of a chain of links, where SQLite works), so that no other session
    // ever opens it half made.
    const fs::path target = LinkedFile(path);
    NewFile made(target);
    {
        auto session = db::SqliteSession::Open(made.Path());
        Install(session->Handle());
        db::JoinOrOwnTransaction create(*session);
        CreateSchema(*session);
        if (seedDemoData) SeedDemoData(*session);
        // Written in the same transaction: a file has its version only when
        // everything of that version is in it.
        db::SqliteStatement(session->Handle(), "PRAGMA main.user_version = " + std::to_string(kSchemaVersion)).Run();
        create.Commit();
        // Every page into the file itself: its journal files do not go with
        // the name.
        db::SqliteStatement checkpoint(session->Handle(), "PRAGMA main.wal_checkpoint(TRUNCATE)");
        if (!checkpoint.Step() || checkpoint.Column(0).i != 0 || checkpoint.Column(1).i != checkpoint.Column(2).i)
            db::RaiseDatabaseError("Cannot make the database file " + target.string() +
                                   ": its journal could not be written into it");
    }
    SyncPath(made.Path(), false, target);
    // The name only if no file has it: another host that started at the
    // same moment may have given it its own database, which is then the one
    // both work on.
    bool named = ::renameat2(AT_FDCWD, made.Path().c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0;
    if (named) {
        made.Named();
    } else if (errno == EINVAL || errno == ENOSYS) {
        // A file system without that rename: a second name, which cannot
        // replace either.
        named = ::link(made.Path().c_str(), target.c_str()) == 0;
        if (!named && errno != EEXIST) FailToMake(target, errno);
    } else if (errno != EEXIST) {
        FailToMake(target, errno);
    }
    if (named) SyncPath(target.parent_path().empty() ? "." : target.parent_path().string(), true, target);
    return named;
}

NotServerDatabase::NotServerDatabase(const std::string& path)
    : std::runtime_error("the database file " + path + " holds no database of the server") {}

std::unique_ptr<db::SqliteSession> OpenServer(const std::string& path, bool seedDemoData) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(LinkedFile(path), ec))) CreateServerFile(path, seedDemoData);
    // Another program's file, or the server's of another version, is refused
    // before anything in it changes.
    auto session = db::SqliteSession::Open(path, [&path](sqlite3* db) {
        if (!HoldsServerSchema(db)) throw NotServerDatabase(path);
        const int found = SchemaVersion(db);
        if (found != kSchemaVersion) throw SchemaVersionMismatch(found, kSchemaVersion);
    });
    Install(session->Handle());
    return session;
}

}  // namespace server
