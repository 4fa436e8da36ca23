#include "server/StoredCode.h"

#include <sqlite3.h>

#include <exception>
#include <memory>

#include "platform/db/DatabaseError.h"
#include "server/Server.h"

namespace server {

bool Call::IsNull(int i) const { return i >= argc_ || sqlite3_value_type(argv_[i]) == SQLITE_NULL; }

double Call::Number(int i) const { return i < argc_ ? sqlite3_value_double(argv_[i]) : 0; }

std::string Call::Text(int i) const {
    if (IsNull(i)) return {};
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(argv_[i]));
    return std::string(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(argv_[i])));
}

void BindValues(sqlite3_stmt* st, const std::vector<db::SqlValue>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const auto& v = values[i];
        int idx = static_cast<int>(i + 1);
        switch (v.kind) {
        case db::SqlValue::Kind::Null: sqlite3_bind_null(st, idx); break;
        case db::SqlValue::Kind::Integer: sqlite3_bind_int64(st, idx, v.i); break;
        case db::SqlValue::Kind::Float: sqlite3_bind_double(st, idx, v.f); break;
        case db::SqlValue::Kind::Text: sqlite3_bind_text(st, idx, v.s.c_str(), -1, SQLITE_TRANSIENT); break;
        case db::SqlValue::Kind::Blob:
            sqlite3_bind_blob(st, idx, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

void Call::Exec(const std::string& sql, const std::vector<db::SqlValue>& values) const {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::string msg = sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        db::RaiseDatabaseError(msg, sql);
    }
    BindValues(st, values);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) db::RaiseDatabaseError(sqlite3_errmsg(db_), sql);
}

namespace {

struct Entry {
    std::string name;
    Routine routine;
};

void Invoke(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* e = static_cast<Entry*>(sqlite3_user_data(ctx));
    sqlite3* db = sqlite3_context_db_handle(ctx);
    try {
        SessionState& state = State(db);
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
