#pragma once
// One prepared SQLite statement, owned: finalised when it goes, every error
// code turned into an EDatabaseError with SQLite's message and code. The
// engine, the dialect's functions and the server's stored code all prepare
// their statements through it, and all read values through ReadCell.
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/SqlValue.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace db {

// The one reader of SQLite values: the storage class and the number, or a
// look at the text or blob bytes (valid until the value changes). Empty text
// reads as null, as on the server. Connections are used from one thread, so
// the value is read in place.
void ReadCell(sqlite3_value* value, Cell& out);
inline Cell ReadCell(sqlite3_value* value) {
    Cell c;
    ReadCell(value, c);
    return c;
}

// How long a connection waits for another session's lock before it fails.
inline constexpr int kLockWaitMs = 5000;

// Whether an error code (SQLite's extended code) says that another session
// holds a lock this one needed.
bool IsLockConflict(int errorCode);
// The message of an error of the connection: SQLite's own, except for a lock
// conflict, which names the database file and says that another session
// holds it, and an input or output error of a full disk (or of a file size
// limit), which says that the disk is full.
std::string EngineMessage(sqlite3* db, const std::string& message, int errorCode);

// Raises EDatabaseError with the connection's last message and result code.
[[noreturn]] void RaiseSqliteError(sqlite3* db, const std::string& statement = {});

class SqliteStatement {
public:
    SqliteStatement() = default;
    // Prepares the first statement of sql; Tail() is what follows it. Errors
    // name errorText when given (the text the caller wrote), else sql.
    SqliteStatement(sqlite3* db, std::string_view sql, std::string errorText = {});
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    explicit operator bool() const { return st_ != nullptr; }
    sqlite3_stmt* Handle() const { return st_; }
    std::string_view Tail() const { return std::string_view(text_).substr(tailAt_); }
    const std::string& Text() const { return text_; }
    // The text errors name.
    const std::string& ErrorText() const { return errorText_.empty() ? text_ : errorText_; }

    int ParamCount() const;
    // The name of a 1-based parameter slot ("?1", ":NAME"), empty without one.
    std::string ParamName(int index) const;
    // Binds a 1-based slot as the value is (empty text stays text).
    void Bind(int index, const SqlValue& value);
    void BindNull(int index);
    // Binds values to ?1, ?2 …
    void BindAll(const std::vector<SqlValue>& values);

    // Next row: true while there is one; at the end the statement is reset,
    // ready to run again. An error resets it and raises.
    bool Step();
    // Steps to the end; the rows are dropped.
    void Run();
    void Reset();
    bool ReadOnly() const;

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    // The declared type of the table column behind a result column; empty for
    // expressions.
    std::string ColumnDeclType(int column) const;
    // The column of the current row, read in place (valid until the next Step).
    Cell Column(int column) const;
    SqlValue Value(int column) const { return Column(column).Value(); }
    // Every column of the current row (ColumnCount cells), read in place
    // into cells.
    void ReadRow(Cell* cells) const;

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    std::string text_;
    std::size_t tailAt_ = 0;  // where the text after the first statement starts
    std::string errorText_;
};

}  // namespace db
