#pragma once
// The database every statement runs on, found by its name. It either opens
// a connection of its own (and then runs AfterConnect) or attaches a
// connection the host already has open (and runs nothing).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/ObserverList.h"
#include "platform/rtl/StringList.h"

struct sqlite3;

namespace db {

class DataSet;
class Session;
class SqliteSession;

class Database {
public:
    explicit Database(std::string databaseName = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The registry: every Database with a name can be found by it (ignoring case).
    static Database* Find(const std::string& databaseName);
    // Raises EDatabaseError when there is none.
    static Database& Get(const std::string& databaseName);

    const std::string& DatabaseName() const { return name_; }
    void SetDatabaseName(std::string databaseName);

    // name=value lines, replaced whole by the host's parameters. Open reads
    // "SERVER NAME": the database file.
    rtl::TStringList Params;
    bool LoginPrompt = false;
    std::string DriverName;
    std::function<void(Database&)> AfterConnect;

    void Open();
    // Works on the host's open connection; AfterConnect does not run.
    void Attach(sqlite3* handle);
    // Closes the datasets and lets go of the connection (the host's stays open).
    void Detach() { Close(); }
    void Close();
    bool Connected() const { return session_ != nullptr; }
    sqlite3* Handle() const;

    void CloseDataSets();

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // The engine session; raises EDatabaseError when not connected.
    Session& GetSession() const;

    // Used by the datasets.
    void Register(DataSet* dataset);
    void Unregister(DataSet* dataset);

private:
    std::string name_;
    std::unique_ptr<Session> session_;
    sqlite3* handle_ = nullptr;
    ObserverList<DataSet> datasets_;
};

}  // namespace db
