/*
 * Gives datasets a named connection to run on and lets other code look it up by name. Each object
 * joins a process-wide list when built and leaves it when destroyed. Open or Attach supplies the
 * session that GetSession and the transaction calls then use, and Close shuts the registered
 * datasets before it drops that session.
 */
#include "platform/db/Database.h"

#include <algorithm>

#include "platform/db/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/SqliteEngine.h"

namespace db {

namespace {

std::vector<Database*>& Registry() {
    // Built on first use, so a Database constructed during static initialization can already
    // register. It also outlives such an object, whose destructor still needs it.
    static std::vector<Database*> all;
    return all;
}

}  // namespace

Database::Database(std::string databaseName) : name_(std::move(databaseName)) { Registry().push_back(this); }

Database::~Database() {
    // An exception leaving a destructor would end the program; swallowing it also lets the removal
    // from the registry below still run.
    try {
        Close();
    } catch (...) {}
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Database* Database::Find(const std::string& databaseName) {
    if (databaseName.empty()) return nullptr;
    const std::string want = AsciiUpper(databaseName);
    // The first registered wins when two names differ only in ASCII case.
    for (Database* d : Registry())
        if (AsciiUpper(d->name_) == want) return d;
    return nullptr;
}

Database& Database::Get(const std::string& databaseName) {
    Database* d = Find(databaseName);
    if (!d) RaiseDatabaseError("Database '" + databaseName + "' not found");
    return *d;
}

void Database::SetDatabaseName(std::string databaseName) { name_ = std::move(databaseName); }

void Database::Open() {
    if (Connected()) return;
    const std::string path = Params.Values("SERVER NAME");
    if (path.empty()) RaiseDatabaseError("Database '" + name_ + "' has no SERVER NAME parameter");
    auto session = SqliteSession::Open(path);
    // Read before the move, which leaves the local pointer empty.
    handle_ = session->Handle();
    session_ = std::move(session);
    if (AfterConnect) AfterConnect(*this);
}

void Database::Attach(sqlite3* handle) {
    // Datasets open on the previous connection must close before it is replaced.
    Close();
    session_ = SqliteSession::Attach(handle);
    handle_ = handle;
}

void Database::Close() {
    CloseDataSets();
    session_.reset();
    handle_ = nullptr;
}

sqlite3* Database::Handle() const { return handle_; }

void Database::CloseDataSets() {
    // Closing one dataset may free another (its owner reacting to the close).
    datasets_.ForEach([](DataSet* ds) { ds->Close(); });
    datasets_.Clear();
}

Session& Database::GetSession() const {
    if (!session_) RaiseDatabaseError("Database '" + name_ + "' is not connected");
    return *session_;
}

void Database::StartTransaction() { GetSession().StartTransaction(); }
void Database::Commit() { GetSession().Commit(); }
void Database::Rollback() { GetSession().Rollback(); }
bool Database::InTransaction() const { return session_ && session_->InTransaction(); }

void Database::Register(DataSet* dataset) { datasets_.Add(dataset); }

void Database::Unregister(DataSet* dataset) { datasets_.Remove(dataset); }

}  // namespace db
