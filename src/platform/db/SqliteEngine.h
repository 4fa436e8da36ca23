#pragma once
// The engine on SQLite: one connection, the server's dialect on top of it
// (OracleDialect, OracleFunctions) and a cache of translations by statement
// text.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/db/Engine.h"
#include "platform/db/OracleDialect.h"

struct sqlite3;

namespace db {

class SqliteSession final : public Session, public DialectCatalog {
public:
    // Opens (creating when missing) a database file of its own, WAL journal,
    // with the dialect's functions and then the connection setup below.
    // `check`, when given, runs on the new connection before the session
    // changes anything in the file (its journal mode): it raises to refuse a
    // file that is not the caller's, which is then left as it was.
    static std::unique_ptr<SqliteSession> Open(const std::string& path,
                                               const std::function<void(sqlite3*)>& check = {});
    // Works on a connection the host owns; the session never closes it.
    static std::unique_ptr<SqliteSession> Attach(sqlite3* handle);
    ~SqliteSession() override;

    SqliteSession(const SqliteSession&) = delete;
    SqliteSession& operator=(const SqliteSession&) = delete;

    // Runs on every connection this layer opens itself, after the dialect's
    // functions are registered: the host and the tests install the server's
    // stored code here.
    static void SetConnectionSetup(std::function<void(sqlite3*)> setup);

    sqlite3* Handle() const { return db_; }

    std::shared_ptr<const SqlProgram> Translate(const std::string& sql);
    void ClearTranslations();
    // Runs every statement of a script in the server's dialect.
    void ExecuteScript(const std::string& script);

    std::unique_ptr<Command> Prepare(const std::string& sql) override;
    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;
    void Savepoint(const std::string& name) override;
    void ReleaseSavepoint(const std::string& name) override;
    void RollbackToSavepoint(const std::string& name) override;

    bool IsServerFunction(const std::string& upperName) override;

    // Runs one SQLite statement (no dialect); raises on error.
    void ExecNative(const std::string& sql);

private:
    SqliteSession(sqlite3* db, bool owned);
    void LoadFunctionNames();

    sqlite3* db_;
    bool owned_;
    std::unordered_map<std::string, std::shared_ptr<const SqlProgram>> cache_;
    std::unordered_set<std::string> functions_;
};

}  // namespace db
