#include "platform/db/SqliteEngine.h"

#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/db/DatabaseError.h"
#include "platform/db/OracleFunctions.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Exceptions.h"

namespace db {

namespace {

std::function<void(sqlite3*)>& ConnectionSetup() {
    static std::function<void(sqlite3*)> setup;
    return setup;
}

bool OnlySpaceAndComments(std::string_view rest) {
    for (const auto& t : TokenizeSql(rest))
        if (t.Significant() && !t.IsPunct(";")) return false;
    return true;
}

class SqliteCommand final : public Command {
public:
    SqliteCommand(SqliteSession& session, std::string text, std::shared_ptr<const SqlProgram> program)
        : session_(session),
          text_(std::move(text)),
          program_(std::move(program)),
          values_(program_->params.size()),
          stmts_(program_->steps.size()) {}

    const std::vector<std::string>& ParamNames() const override { return program_->params; }

    void Bind(std::size_t param, const SqlValue& value) override { values_.at(param) = value; }

    bool ReturnsRows() const override {
        if (program_->block || program_->steps.empty()) return false;
        const auto& last = program_->steps.back();
        if (last.kind != SqlProgram::Step::Kind::Sql) return false;
        if (program_->steps.size() > 1 && !stmts_.back().st) return false;  // not known before it runs
        return const_cast<SqliteCommand*>(this)->Prep(stmts_.size() - 1).ColumnCount() > 0;
    }

    void Execute() override {
        Finish();
        fetched_ = false;
        changes_ = 0;
        sqlite3* db = session_.Handle();
        // A block is all or nothing, inside the caller's transaction or in one of its own.
        std::optional<JoinOrOwnTransaction> block;
        if (program_->block) block.emplace(session_);
        const auto& steps = program_->steps;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const auto& step = steps[k];
            switch (step.kind) {
            case SqlProgram::Step::Kind::Commit:
                if (block) {
                    block->Commit();
                    block.reset();
                }
                if (session_.InTransaction()) session_.Commit();
                break;
            case SqlProgram::Step::Kind::Rollback:
                block.reset();
                if (session_.InTransaction()) session_.Rollback();
                break;
            case SqlProgram::Step::Kind::SetRole:
                // The role itself means nothing to the embedded engine; a
                // server that wants to know about it registers ORA_SET_ROLE.
                if (session_.IsServerFunction("ORA_SET_ROLE")) {
                    SqliteStatement role(db, "SELECT ORA_SET_ROLE(?1)");
                    role.Bind(1, SqlValue::Text(step.sql));
                    role.Run();
                }
                break;
            case SqlProgram::Step::Kind::Sql: {
                SqliteStatement& st = Prep(k);
                BindStep(k);
                if (k + 1 == steps.size() && !program_->block && st.ColumnCount() > 0) {
                    cursor_ = &st;  // rows are fetched by Fetch
                    return;
                }
                const bool readOnly = st.ReadOnly();
                const sqlite3_int64 before = sqlite3_total_changes64(db);
                st.Run();
                // A routine call writes through statements of its own.
                changes_ += readOnly ? sqlite3_total_changes64(db) - before : sqlite3_changes(db);
                break;
            }
            }
        }
        if (block) block->Commit();
    }

    bool Fetch() override {
        if (!cursor_) return false;
        SqliteStatement* st = cursor_;
        cursor_ = nullptr;  // also when the step fails
        const bool first = !fetched_;
        fetched_ = true;
        // Outside a transaction a query is its own unit of work. When it
        // calls a routine of the server that writes, it has begun by reading,
        // and SQLite cannot wait for the write lock another session holds:
        // the query fails at once. Before its first row it has handed out
        // nothing, so it runs again as a whole until the lock wait is over.
        const LockWait wait(session_, first);
        for (;;) {
            try {
                if (!st->Step()) return false;
                break;
            } catch (const rtl::EDatabaseError& e) {
                if (!wait.Retry(e, WholeUnit())) throw;
            }
        }
        cursor_ = st;
        return true;
    }

    void Finish() override {
        if (cursor_) cursor_->Reset();
        cursor_ = nullptr;
    }

    std::size_t ColumnCount() const override {
        const SqliteStatement* st = Result();
        return st ? static_cast<std::size_t>(st->ColumnCount()) : 0;
    }
    std::string ColumnName(std::size_t c) const override { return Result()->ColumnName(static_cast<int>(c)); }
    std::string ColumnDeclType(std::size_t c) const override { return Result()->ColumnDeclType(static_cast<int>(c)); }
    SqlValue::Kind ColumnKind(std::size_t c) const override { return Column(c).kind; }
    Cell Column(std::size_t c) const override { return cursor_->Column(static_cast<int>(c)); }
    void ReadRow(Cell* cells) const override { cursor_->ReadRow(cells); }
    void ReadColumn(std::size_t c, SqlValue& out) const override { out = Column(c).Value(); }

    std::int64_t RowsAffected() const override { return changes_; }
    const std::string& Text() const override { return text_; }

private:
    // The lock wait of one statement run outside a transaction, before it
    // handed out anything.
    class LockWait {
    public:
        LockWait(SqliteSession& session, bool before)
            : session_(session),
              alone_(before && !session.InTransaction()),
              deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMs)) {}
        // Whether to run the statement again after e: a lock conflict of a
        // statement that ran alone and left no work behind, within the wait.
        bool Retry(const rtl::EDatabaseError& e, bool wholeUnit) const {
            if (!alone_ || !wholeUnit || !IsLockConflict(e.ErrorCode()) || session_.InTransaction()) return false;
            if (std::chrono::steady_clock::now() >= deadline_) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return true;
        }

    private:
        SqliteSession& session_;
        bool alone_;
        std::chrono::steady_clock::time_point deadline_;
    };

    // A block is all or nothing; a program of several plain statements
    // commits each one, so running it again would repeat the first ones.
    bool WholeUnit() const { return program_->block || program_->steps.size() == 1; }

    struct Prepared {
        SqliteStatement st;
        std::vector<int> slots;  // sqlite parameter i+1 -> program parameter
    };

    const SqliteStatement* Result() const {
        if (cursor_) return cursor_;
        for (std::size_t k = stmts_.size(); k-- > 0;)
            if (stmts_[k].st) return &stmts_[k].st;
        return nullptr;
    }

    SqliteStatement& Prep(std::size_t k) {
        Prepared& p = stmts_[k];
        if (p.st) return p.st;
        // Errors name the text the caller sent, not its translation.
        SqliteStatement st(session_.Handle(), program_->steps[k].sql, text_);
        // One statement per text, as on the server: what follows the first
        // would otherwise be dropped without a word.
        if (!OnlySpaceAndComments(st.Tail()))
            RaiseDatabaseError("ORA-00911: invalid character (more than one statement)", text_);
        const int n = st.ParamCount();
        p.slots.assign(static_cast<std::size_t>(n), -1);
        for (int i = 1; i <= n; ++i) {
            const std::string name = st.ParamName(i);
            if (!name.empty() && name[0] == '?')
                p.slots[static_cast<std::size_t>(i - 1)] = std::atoi(name.c_str() + 1) - 1;
        }
        p.st = std::move(st);
        return p.st;
    }

    void BindStep(std::size_t k) {
        Prepared& p = stmts_[k];
        for (std::size_t i = 0; i < p.slots.size(); ++i) {
            const int idx = static_cast<int>(i + 1);
            const int slot = p.slots[i];
            if (slot < 0 || static_cast<std::size_t>(slot) >= values_.size()) {
                p.st.BindNull(idx);
                continue;
            }
            const SqlValue& v = values_[static_cast<std::size_t>(slot)];
            // Empty text is null on the server.
            if (v.kind == SqlValue::Kind::Text && v.s.empty()) p.st.BindNull(idx);
            else p.st.Bind(idx, v);
        }
    }

    SqliteSession& session_;
    std::string text_;
    std::shared_ptr<const SqlProgram> program_;
    std::vector<SqlValue> values_;
    std::vector<Prepared> stmts_;
    SqliteStatement* cursor_ = nullptr;
    bool fetched_ = false;
    std::int64_t changes_ = 0;
};

}  // namespace

SqliteSession::SqliteSession(sqlite3* db, bool owned) : db_(db), owned_(owned) {}

SqliteSession::~SqliteSession() {
    if (owned_) sqlite3_close_v2(db_);
}

void SqliteSession::SetConnectionSetup(std::function<void(sqlite3*)> setup) { ConnectionSetup() = std::move(setup); }

std::unique_ptr<SqliteSession> SqliteSession::Open(const std::string& path,
                                                   const std::function<void(sqlite3*)>& check) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(
        path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
        const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
        sqlite3_close_v2(db);
        RaiseDatabaseError("Cannot open database " + path + ": " + msg, {}, code);
    }
    std::unique_ptr<SqliteSession> s(new SqliteSession(db, true));
    sqlite3_busy_timeout(db, kLockWaitMs);
    // A double-quoted name is always a name, as on the server: a misspelt
    // column is an error, never a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    if (check) check(db);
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
        const std::string msg = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        const int code = sqlite3_extended_errcode(db_);
        RaiseDatabaseError(EngineMessage(db_, msg, code), sql, code);
    }
}

void SqliteSession::LoadFunctionNames() {
    functions_.clear();
    SqliteStatement list(db_, "PRAGMA function_list");
    while (list.Step()) {
        std::string name(list.Column(0).Bytes());
        if (name.empty()) continue;
        functions_.insert(AsciiUpper(name));
    }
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
    for (const std::string& statement : SplitSqlScript(script)) Run(*this, statement);
}

void SqliteSession::StartTransaction() {
    if (InTransaction()) RaiseDatabaseError("A transaction is already active");
    // A transaction of the module writes: it takes the write lock at once,
    // waiting for another session's. One that began by reading could not
    // wait for it later and would fail at its first write.
    ExecNative("BEGIN IMMEDIATE");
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
