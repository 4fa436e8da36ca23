#include "platform/db/SqliteEngine.h"

#include <sqlite3.h>

#include "platform/db/DatabaseError.h"
#include "platform/db/OracleFunctions.h"
#include "platform/db/SqlTokenizer.h"

namespace db {

namespace {

std::function<void(sqlite3*)>& ConnectionSetup() {
    static std::function<void(sqlite3*)> setup;
    return setup;
}

const char* const kBlockSavepoint = "ORA_BLOCK";

bool OnlySpaceAndComments(std::string_view rest) {
    for (const auto& t : TokenizeSql(rest))
        if (t.Significant() && !t.IsPunct(";")) return false;
    return true;
}

class SqliteCommand final : public Command {
public:
    SqliteCommand(SqliteSession& session, std::string text, std::shared_ptr<const SqlProgram> program)
        : session_(session), text_(std::move(text)), program_(std::move(program)),
          values_(program_->params.size()), stmts_(program_->steps.size()),
          serialized_(sqlite3_db_mutex(session_.Handle()) != nullptr) {}

    ~SqliteCommand() override {
        for (auto& p : stmts_) sqlite3_finalize(p.st);
    }

    const std::vector<std::string>& ParamNames() const override { return program_->params; }

    void Bind(std::size_t param, const SqlValue& value) override { values_.at(param) = value; }

    bool ReturnsRows() const override {
        if (program_->block || program_->steps.empty()) return false;
        const auto& last = program_->steps.back();
        if (last.kind != SqlProgram::Step::Kind::Sql) return false;
        if (program_->steps.size() > 1 && !stmts_.back().st) return false;  // not known before it runs
        return sqlite3_column_count(const_cast<SqliteCommand*>(this)->Prep(stmts_.size() - 1)) > 0;
    }

    void Execute() override {
        Finish();
        changes_ = 0;
        sqlite3* db = session_.Handle();
        bool savepoint = false;
        if (program_->block) {
            session_.Savepoint(kBlockSavepoint);
            savepoint = true;
        }
        try {
            const auto& steps = program_->steps;
            for (std::size_t k = 0; k < steps.size(); ++k) {
                const auto& step = steps[k];
                switch (step.kind) {
                case SqlProgram::Step::Kind::Commit:
                    if (savepoint) { session_.ReleaseSavepoint(kBlockSavepoint); savepoint = false; }
                    if (session_.InTransaction()) session_.Commit();
                    break;
                case SqlProgram::Step::Kind::Rollback:
                    if (savepoint) { session_.RollbackToSavepoint(kBlockSavepoint); session_.ReleaseSavepoint(kBlockSavepoint); savepoint = false; }
                    if (session_.InTransaction()) session_.Rollback();
                    break;
                case SqlProgram::Step::Kind::SetRole:
                    // The role itself means nothing to the embedded engine; a
                    // server that wants to know about it registers ORA_SET_ROLE.
                    if (session_.IsServerFunction("ORA_SET_ROLE")) {
                        std::string sql = "SELECT ORA_SET_ROLE(?1)";
                        sqlite3_stmt* st = nullptr;
                        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) Fail(db);
                        sqlite3_bind_text(st, 1, step.sql.c_str(), -1, SQLITE_TRANSIENT);
                        int rc = sqlite3_step(st);
                        sqlite3_finalize(st);
                        if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(db);
                    }
                    break;
                case SqlProgram::Step::Kind::Sql: {
                    sqlite3_stmt* st = Prep(k);
                    BindStep(k);
                    if (k + 1 == steps.size() && !program_->block && sqlite3_column_count(st) > 0) {
                        cursor_ = st;  // rows are fetched by Fetch
                        return;
                    }
                    const bool readOnly = sqlite3_stmt_readonly(st) != 0;
                    const sqlite3_int64 before = sqlite3_total_changes64(db);
                    int rc;
                    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
                    if (rc != SQLITE_DONE) {
                        sqlite3_reset(st);
                        Fail(db);
                    }
                    // A routine call writes through statements of its own.
                    changes_ += readOnly ? sqlite3_total_changes64(db) - before : sqlite3_changes(db);
                    sqlite3_reset(st);
                    break;
                }
                }
            }
            if (savepoint) session_.ReleaseSavepoint(kBlockSavepoint);
        } catch (...) {
            if (savepoint && !session_.InTransaction()) savepoint = false;
            if (savepoint) {
                try {
                    session_.RollbackToSavepoint(kBlockSavepoint);
                    session_.ReleaseSavepoint(kBlockSavepoint);
                } catch (...) {
                }
            }
            throw;
        }
    }

    bool Fetch() override {
        if (!cursor_) return false;
        int rc = sqlite3_step(cursor_);
        if (rc == SQLITE_ROW) return true;
        sqlite3_stmt* st = cursor_;
        cursor_ = nullptr;
        if (rc == SQLITE_DONE) {
            sqlite3_reset(st);
            return false;
        }
        sqlite3_reset(st);
        Fail(session_.Handle());
    }

    void Finish() override {
        if (cursor_) sqlite3_reset(cursor_);
        cursor_ = nullptr;
    }

    std::size_t ColumnCount() const override {
        sqlite3_stmt* st = Result();
        return st ? static_cast<std::size_t>(sqlite3_column_count(st)) : 0;
    }
    std::string ColumnName(std::size_t c) const override {
        const char* n = sqlite3_column_name(Result(), static_cast<int>(c));
        return n ? n : "";
    }
    std::string ColumnDeclType(std::size_t c) const override {
        const char* n = sqlite3_column_decltype(Result(), static_cast<int>(c));
        return n ? n : "";
    }
    SqlValue::Kind ColumnKind(std::size_t c) const override {
        switch (sqlite3_column_type(cursor_, static_cast<int>(c))) {
        case SQLITE_INTEGER: return SqlValue::Kind::Integer;
        case SQLITE_FLOAT: return SqlValue::Kind::Float;
        case SQLITE_TEXT: return SqlValue::Kind::Text;
        case SQLITE_BLOB: return SqlValue::Kind::Blob;
        default: return SqlValue::Kind::Null;
        }
    }
    void ReadColumn(std::size_t c, SqlValue& out) const override {
        const int i = static_cast<int>(c);
        if (!serialized_) {
            // Without a connection mutex the value can be read in place,
            // one call per access instead of one lock per call.
            sqlite3_value* v = sqlite3_column_value(cursor_, i);
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER: out.kind = SqlValue::Kind::Integer; out.i = sqlite3_value_int64(v); break;
            case SQLITE_FLOAT: out.kind = SqlValue::Kind::Float; out.f = sqlite3_value_double(v); break;
            case SQLITE_TEXT: {
                const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                out.s.assign(p, static_cast<std::size_t>(sqlite3_value_bytes(v)));
                out.kind = out.s.empty() ? SqlValue::Kind::Null : SqlValue::Kind::Text;
                return;
            }
            case SQLITE_BLOB: {
                const char* p = static_cast<const char*>(sqlite3_value_blob(v));
                out.s.assign(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
                out.kind = SqlValue::Kind::Blob;
                return;
            }
            default: out.kind = SqlValue::Kind::Null; break;
            }
            out.s.clear();
            return;
        }
        switch (sqlite3_column_type(cursor_, i)) {
        case SQLITE_INTEGER:
            out.kind = SqlValue::Kind::Integer;
            out.i = sqlite3_column_int64(cursor_, i);
            out.s.clear();
            break;
        case SQLITE_FLOAT:
            out.kind = SqlValue::Kind::Float;
            out.f = sqlite3_column_double(cursor_, i);
            out.s.clear();
            break;
        case SQLITE_TEXT: {
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(cursor_, i));
            out.s.assign(p, static_cast<std::size_t>(sqlite3_column_bytes(cursor_, i)));
            out.kind = out.s.empty() ? SqlValue::Kind::Null : SqlValue::Kind::Text;
            break;
        }
        case SQLITE_BLOB: {
            const char* p = static_cast<const char*>(sqlite3_column_blob(cursor_, i));
            out.s.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(cursor_, i)));
            out.kind = SqlValue::Kind::Blob;
            break;
        }
        default:
            out.kind = SqlValue::Kind::Null;
            out.s.clear();
        }
    }

    std::int64_t RowsAffected() const override { return changes_; }
    const std::string& Text() const override { return text_; }

private:
    struct Prepared {
        sqlite3_stmt* st = nullptr;
        std::vector<int> slots;  // sqlite parameter i+1 -> program parameter
    };

    [[noreturn]] void Fail(sqlite3* db) const { RaiseDatabaseError(sqlite3_errmsg(db), text_); }

    sqlite3_stmt* Result() const {
        if (cursor_) return cursor_;
        for (std::size_t k = stmts_.size(); k-- > 0;)
            if (stmts_[k].st) return stmts_[k].st;
        return nullptr;
    }

    sqlite3_stmt* Prep(std::size_t k) {
        Prepared& p = stmts_[k];
        if (p.st) return p.st;
        sqlite3* db = session_.Handle();
        const std::string& sql = program_->steps[k].sql;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &p.st, &tail) != SQLITE_OK) {
            sqlite3_finalize(p.st);
            p.st = nullptr;
            Fail(db);
        }
        // One statement per text, as on the server: what follows the first
        // would otherwise be dropped without a word.
        if (tail && !OnlySpaceAndComments(tail)) {
            sqlite3_finalize(p.st);
            p.st = nullptr;
            RaiseDatabaseError("ORA-00911: invalid character (more than one statement)", text_);
        }
        int n = sqlite3_bind_parameter_count(p.st);
        p.slots.assign(static_cast<std::size_t>(n), -1);
        for (int i = 1; i <= n; ++i) {
            const char* name = sqlite3_bind_parameter_name(p.st, i);
            if (name && name[0] == '?') p.slots[static_cast<std::size_t>(i - 1)] = std::atoi(name + 1) - 1;
        }
        return p.st;
    }

    void BindStep(std::size_t k) {
        Prepared& p = stmts_[k];
        for (std::size_t i = 0; i < p.slots.size(); ++i) {
            const int idx = static_cast<int>(i + 1);
            const int slot = p.slots[i];
            if (slot < 0 || static_cast<std::size_t>(slot) >= values_.size()) {
                sqlite3_bind_null(p.st, idx);
                continue;
            }
            const SqlValue& v = values_[static_cast<std::size_t>(slot)];
            switch (v.kind) {
            case SqlValue::Kind::Null: sqlite3_bind_null(p.st, idx); break;
            case SqlValue::Kind::Integer: sqlite3_bind_int64(p.st, idx, v.i); break;
            case SqlValue::Kind::Float: sqlite3_bind_double(p.st, idx, v.f); break;
            case SqlValue::Kind::Text:
                if (v.s.empty()) sqlite3_bind_null(p.st, idx);  // empty text is null on the server
                else sqlite3_bind_text(p.st, idx, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
                break;
            case SqlValue::Kind::Blob:
                sqlite3_bind_blob(p.st, idx, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
                break;
            }
        }
    }

    SqliteSession& session_;
    std::string text_;
    std::shared_ptr<const SqlProgram> program_;
    std::vector<SqlValue> values_;
    std::vector<Prepared> stmts_;
    sqlite3_stmt* cursor_ = nullptr;
    std::int64_t changes_ = 0;
    bool serialized_;
};

}  // namespace

SqliteSession::SqliteSession(sqlite3* db, bool owned) : db_(db), owned_(owned) {}

SqliteSession::~SqliteSession() {
    if (owned_) sqlite3_close_v2(db_);
}

void SqliteSession::SetConnectionSetup(std::function<void(sqlite3*)> setup) { ConnectionSetup() = std::move(setup); }

std::unique_ptr<SqliteSession> SqliteSession::Open(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        RaiseDatabaseError("Cannot open database " + path + ": " + msg);
    }
    std::unique_ptr<SqliteSession> s(new SqliteSession(db, true));
    sqlite3_busy_timeout(db, 5000);
    // A double-quoted name is always a name, as on the server: a misspelt
    // column is an error, never a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    s->ExecNative("PRAGMA journal_mode=WAL");
    RegisterOracleFunctions(db);
    if (ConnectionSetup()) ConnectionSetup()(db);
    return s;
}

std::unique_ptr<SqliteSession> SqliteSession::Attach(sqlite3* handle) {
    if (!handle) RaiseDatabaseError("No database handle to attach");
    std::unique_ptr<SqliteSession> s(new SqliteSession(handle, false));
    // A host normally registers the dialect's functions with its server; a
    // bare connection gets them here.
    if (!s->IsServerFunction("DECODE")) RegisterOracleFunctions(handle);
    return s;
}

void SqliteSession::ExecNative(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        RaiseDatabaseError(msg, sql);
    }
}

void SqliteSession::LoadFunctionNames() {
    functions_.clear();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA function_list", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const char* n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!n) continue;
            std::string name = n;
            for (auto& c : name)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            functions_.insert(std::move(name));
        }
    }
    sqlite3_finalize(st);
}

bool SqliteSession::IsServerFunction(const std::string& upperName) {
    if (functions_.count(upperName)) return true;
    LoadFunctionNames();  // the server may have registered more since
    return functions_.count(upperName) > 0;
}

std::shared_ptr<const SqlProgram> SqliteSession::Translate(const std::string& sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) return it->second;
    auto program = std::make_shared<const SqlProgram>(TranslateOracle(sql, *this));
    if (cache_.size() >= 2048) cache_.clear();
    cache_.emplace(sql, program);
    return program;
}

void SqliteSession::ClearTranslations() { cache_.clear(); }

std::unique_ptr<Command> SqliteSession::Prepare(const std::string& sql) {
    return std::make_unique<SqliteCommand>(*this, sql, Translate(sql));
}

void SqliteSession::ExecuteScript(const std::string& script) {
    for (const std::string& statement : SplitSqlScript(script)) {
        auto cmd = Prepare(statement);
        cmd->Execute();
        while (cmd->Fetch()) {}
    }
}

void SqliteSession::StartTransaction() {
    if (InTransaction()) RaiseDatabaseError("A transaction is already active");
    ExecNative("BEGIN");
}

void SqliteSession::Commit() {
    if (!InTransaction()) RaiseDatabaseError("No transaction is active");
    ExecNative("COMMIT");
}

void SqliteSession::Rollback() {
    if (!InTransaction()) RaiseDatabaseError("No transaction is active");
    ExecNative("ROLLBACK");
}

bool SqliteSession::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void SqliteSession::Savepoint(const std::string& name) { ExecNative("SAVEPOINT " + name); }
void SqliteSession::ReleaseSavepoint(const std::string& name) { ExecNative("RELEASE " + name); }
void SqliteSession::RollbackToSavepoint(const std::string& name) { ExecNative("ROLLBACK TO " + name); }

}  // namespace db
