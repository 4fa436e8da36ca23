/*
 * Wraps one prepared SQLite statement: the constructor compiles the text, Bind fills parameters
 * counted from 1, Step moves from row to row, and the column readers look at the current row with
 * columns counted from 0. Text and blob cells point into memory SQLite holds, so they go stale at
 * the next Step or Reset, or when the statement is destroyed. A failed prepare, bind or step is
 * raised as a database error worded by EngineMessage.
 */
#include "platform/db/SqliteStatement.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/db/DatabaseError.h"

namespace db {

// Kind, payload and size are set on every path, because out may still hold a cell of an earlier
// row.
void ReadCell(sqlite3_value* v, Cell& out) {
    // Each part is written where it goes: a cell made elsewhere and copied
    // in costs more than the reading.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        out.kind = SqlValue::Kind::Integer;
        out.i = sqlite3_value_int64(v);
        out.size = 0;
        return;
    case SQLITE_FLOAT:
        out.kind = SqlValue::Kind::Float;
        out.f = sqlite3_value_double(v);
        out.size = 0;
        return;
    case SQLITE_TEXT: {
        // UTF-8 text is taken as its bytes: asking for text would make
        // SQLite copy it only to end it with a zero.
        const char* p = sqlite3_value_encoding(v) == SQLITE_UTF8 ? static_cast<const char*>(sqlite3_value_blob(v))
                                                                 : reinterpret_cast<const char*>(sqlite3_value_text(v));
        // Asked for after the pointer: a UTF-16 value has been converted by then, and the count is
        // that of the UTF-8 bytes at p.
        const int n = sqlite3_value_bytes(v);
        // Empty text is null, as on the server.
        out.kind = n > 0 ? SqlValue::Kind::Text : SqlValue::Kind::Null;
        out.p = n > 0 ? p : nullptr;
        out.size = static_cast<std::uint32_t>(n);
        return;
    }
    case SQLITE_BLOB: {
        const char* p = static_cast<const char*>(sqlite3_value_blob(v));
        const int n = sqlite3_value_bytes(v);
        out.kind = SqlValue::Kind::Blob;
        // SQLite gives a null pointer for an empty blob. It stays a Blob of size 0 with a usable
        // pointer, distinct from null.
        out.p = p ? p : "";
        out.size = static_cast<std::uint32_t>(n);
        return;
    }
    default:
        out.kind = SqlValue::Kind::Null;
        out.i = 0;
        out.size = 0;
        return;
    }
}

// The low byte of an extended code is the primary one: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff
// is 5, SQLITE_BUSY.
bool IsLockConflict(int errorCode) { return (errorCode & 0xff) == SQLITE_BUSY; }

// Rewords two failures, a full disk and a lock conflict, and returns any other message unchanged.
// It asks the connection for the system error, so it has to run before further calls on db replace
// that.
std::string EngineMessage(sqlite3* db, const std::string& message, int errorCode) {
    if (db && (errorCode & 0xff) == SQLITE_IOERR) {
        // SQLite says "disk I/O error" when a file it extends finds no room
        // (its shared-memory index, 32 KB, among them).
        const int cause = sqlite3_system_errno(db);
        // A file size limit and an exhausted quota count as a full disk too.
        if (cause == ENOSPC || cause == EFBIG || cause == EDQUOT)
            return "the disk is full: " + message + " (" + std::strerror(cause) + ")";
        return message;
    }
    if (!db || !IsLockConflict(errorCode)) return message;
    // SQLite's own words ("database is locked") leave the user guessing
    // which database and why.
    const char* file = sqlite3_db_filename(db, "main");
    // The file name is null or empty for a database without a file. The wait is divided as
    // integers, so 2500 ms would read as 2 seconds.
    return std::string("database is locked: another session holds the database ") +
           (file && *file ? file : "in memory") + " and did not release it within " +
           std::to_string(kLockWaitMs / 1000) + " seconds";
}

// Must directly follow the failed call, since the code and message are read from the connection.
// Without a connection there is nothing to ask, and the failure is reported as out of memory.
void RaiseSqliteError(sqlite3* db, const std::string& statement) {
    if (!db) RaiseDatabaseError("out of memory", statement, SQLITE_NOMEM);
    const int code = sqlite3_extended_errcode(db);
    RaiseDatabaseError(EngineMessage(db, sqlite3_errmsg(db), code), statement, code);
}

// Compiles only the first statement in the text. Text holding nothing but spaces or comments is no
// error and leaves st_ null.
SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql, std::string errorText)
    : db_(db), text_(sql), errorText_(std::move(errorText)) {
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text_.data(), static_cast<int>(text_.size()), &st_, &tail) != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the handle is dealt with here.
        sqlite3_finalize(st_);
        st_ = nullptr;
        RaiseSqliteError(db, ErrorText());
    }
    // Kept as an offset because moving text_ can relocate its characters. For "SELECT 1; SELECT 2"
    // it is 9, just past the semicolon.
    tailAt_ = tail ? static_cast<std::size_t>(tail - text_.data()) : text_.size();
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(st_); }

// The source is left with a null handle, so the statement is finalized once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_),
      st_(std::exchange(other.st_, nullptr)),
      text_(std::move(other.text_)),
      tailAt_(std::exchange(other.tailAt_, 0)),
      errorText_(std::move(other.errorText_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(st_);
        db_ = other.db_;
        st_ = std::exchange(other.st_, nullptr);
        text_ = std::move(other.text_);
        tailAt_ = std::exchange(other.tailAt_, 0);
        errorText_ = std::move(other.errorText_);
    }
    return *this;
}

int SqliteStatement::ParamCount() const { return sqlite3_bind_parameter_count(st_); }

std::string SqliteStatement::ParamName(int index) const {
    const char* n = sqlite3_bind_parameter_name(st_, index);
    return n ? n : "";
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so v may go away after the call. Empty text is
// bound as empty text, not null; callers wanting the server's rule bind null themselves. A
// statement standing on a row must be reset first, or SQLite refuses the bind.
void SqliteStatement::Bind(int index, const SqlValue& v) {
    int rc = SQLITE_OK;
    switch (v.kind) {
    case SqlValue::Kind::Null: rc = sqlite3_bind_null(st_, index); break;
    case SqlValue::Kind::Integer: rc = sqlite3_bind_int64(st_, index, v.i); break;
    case SqlValue::Kind::Float: rc = sqlite3_bind_double(st_, index, v.f); break;
    case SqlValue::Kind::Text:
        rc = sqlite3_bind_text(st_, index, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
        break;
    case SqlValue::Kind::Blob:
        rc = sqlite3_bind_blob(st_, index, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
        break;
    }
    if (rc != SQLITE_OK) RaiseSqliteError(db_, ErrorText());
}

void SqliteStatement::BindNull(int index) {
    if (sqlite3_bind_null(st_, index) != SQLITE_OK) RaiseSqliteError(db_, ErrorText());
}

// values[0] goes to parameter 1. Parameters beyond the list keep their earlier binding; a value
// beyond the last parameter raises.
void SqliteStatement::BindAll(const std::vector<SqlValue>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) Bind(static_cast<int>(i + 1), values[i]);
}

// True means a row is ready to read. At the end the statement is reset, so another call after
// false would run it again from the start.
bool SqliteStatement::Step() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        sqlite3_reset(st_);
        return false;
    }
    // The message and code are the connection's until its next call.
    const int code = sqlite3_extended_errcode(db_);
    const std::string message = EngineMessage(db_, sqlite3_errmsg(db_), code);
    // Leaves the statement ready to be stepped again with its bindings kept, which
    // SqliteCommand::Fetch relies on when it retries after a lock conflict.
    sqlite3_reset(st_);
    RaiseDatabaseError(message, ErrorText(), code);
}

// Discards any rows and ends with the statement reset.
void SqliteStatement::Run() {
    while (Step()) {}
}

void SqliteStatement::Reset() {
    if (st_) sqlite3_reset(st_);
}

// Covers direct writes only: a SELECT calling a function that writes still counts as read-only,
// which is why SqliteCommand compares the connection's total changes in that case.
bool SqliteStatement::ReadOnly() const { return sqlite3_stmt_readonly(st_) != 0; }

// Zero means the statement yields no rows, or that there is no compiled statement.
int SqliteStatement::ColumnCount() const { return st_ ? sqlite3_column_count(st_) : 0; }

std::string SqliteStatement::ColumnName(int column) const {
    const char* n = sqlite3_column_name(st_, column);
    return n ? n : "";
}

// SQLite knows a declared type only for a plain table column; an expression such as count(*) gives
// an empty string.
std::string SqliteStatement::ColumnDeclType(int column) const {
    const char* n = sqlite3_column_decltype(st_, column);
    return n ? n : "";
}

Cell SqliteStatement::Column(int column) const { return ReadCell(sqlite3_column_value(st_, column)); }

// Needs a current row and room for ColumnCount() cells, which are overwritten in place.
void SqliteStatement::ReadRow(Cell* cells) const {
    for (int c = 0, n = sqlite3_column_count(st_); c < n; ++c) ReadCell(sqlite3_column_value(st_, c), cells[c]);
}

}  // namespace db
