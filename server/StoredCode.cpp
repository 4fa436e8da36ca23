/*
 * Connects SQLite's function interface to the server's C++ routines. Define hands SQLite a name
 * and an Entry as user data; when a statement calls that name, Invoke takes the Entry back, logs
 * the call in the session state, and either raises a configured failure or runs the routine. The
 * routine sees its arguments through a Call, whose Exec and Rows run further statements on the
 * same connection. Its returned value or exception then becomes SQLite's result.
 */
#include "server/StoredCode.h"

#include <sqlite3.h>

#include <exception>
#include <memory>

#include "platform/db/SqliteStatement.h"
#include "platform/rtl/Exceptions.h"
#include "server/Server.h"

namespace server {

// An index past the last argument counts as null, so a routine can test an argument without
// looking at Count first.
bool Call::IsNull(int i) const { return i >= argc_ || sqlite3_value_type(argv_[i]) == SQLITE_NULL; }

// Null and missing both read as 0; a routine that must tell them from a real 0 asks IsNull.
double Call::Number(int i) const { return i < argc_ ? sqlite3_value_double(argv_[i]) : 0; }

std::string Call::Text(int i) const {
    if (IsNull(i)) return {};
    const db::Cell cell = db::ReadCell(argv_[i]);
    if (!cell.IsNumber()) return std::string(cell.Bytes());
    // A number handed to a text parameter reads as SQLite itself turns it
    // into text, as the server's implicit conversion would.
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(argv_[i]));
    // The text call comes before the byte count because it converts the number in place, and the
    // count must be that of the text.
    return std::string(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(argv_[i])));
}

void Call::Exec(const std::string& sql, const std::vector<db::SqlValue>& values) const {
    db::SqliteStatement st(db_, sql);
    st.BindAll(values);
    st.Run();
}

std::vector<std::vector<db::SqlValue>> Call::Rows(const std::string& sql,
                                                  const std::vector<db::SqlValue>& values) const {
    db::SqliteStatement st(db_, sql);
    st.BindAll(values);
    std::vector<std::vector<db::SqlValue>> rows;
    while (st.Step()) {
        auto& row = rows.emplace_back();
        for (int i = 0, n = st.ColumnCount(); i < n; ++i) row.push_back(st.Value(i));
    }
    return rows;
}

namespace {

struct Entry {
    std::string name;
    Routine routine;
};

void Invoke(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* e = static_cast<Entry*>(sqlite3_user_data(ctx));
    sqlite3* db = sqlite3_context_db_handle(ctx);
    // Exceptions end here as SQLite errors, since they must not unwind through SQLite's C frames.
    try {
        SessionState& state = State(db);
        // Logged before the failure check, so CallCount includes calls that were made to fail.
        state.calls.push_back(e->name);
        auto failure = state.failures.find(e->name);
        if (failure != state.failures.end()) {
            sqlite3_result_error(ctx, failure->second.c_str(), -1);
            return;
        }
        Call call(db, state, argc, argv);
        db::SqlValue r = e->routine(call);
        switch (r.kind) {
        case db::SqlValue::Kind::Null: sqlite3_result_null(ctx); break;
        case db::SqlValue::Kind::Integer: sqlite3_result_int64(ctx, r.i); break;
        case db::SqlValue::Kind::Float: sqlite3_result_double(ctx, r.f); break;
        case db::SqlValue::Kind::Text: sqlite3_result_text(ctx, r.s.c_str(), -1, SQLITE_TRANSIENT); break;
        case db::SqlValue::Kind::Blob:
            sqlite3_result_blob(ctx, r.s.data(), static_cast<int>(r.s.size()), SQLITE_TRANSIENT);
            break;
        }
    } catch (const rtl::EDatabaseError& ex) {
        // The message goes first: sqlite3_result_error resets the code to SQLITE_ERROR, which
        // would wipe out a lock code set before it.
        sqlite3_result_error(ctx, ex.what(), -1);
        // A lock conflict stays one, so that the statement that called the
        // routine can be run again.
        if (db::IsLockConflict(ex.ErrorCode())) sqlite3_result_error_code(ctx, ex.ErrorCode());
    } catch (const std::exception& ex) {
        sqlite3_result_error(ctx, ex.what(), -1);
    }
}

void Destroy(void* p) { delete static_cast<Entry*>(p); }

}  // namespace

void Define(sqlite3* db, const std::string& upperName, int args, Routine routine) {
    auto* e = new Entry{upperName, std::move(routine)};
    // SQLite owns the entry from here on and frees it with the connection.
    sqlite3_create_function_v2(db, upperName.c_str(), args, SQLITE_UTF8, e, Invoke, nullptr, nullptr, Destroy);
}

}  // namespace server
