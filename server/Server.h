#pragma once
// The embedded stand-in for the host's server: one SQLite file with every
// schema, the server's stored code and the demo data.
#include <memory>
#include <string>

#include "server/SessionState.h"

struct sqlite3;

namespace db {
class SqliteSession;
}

namespace server {

// Registers the dialect's functions and the server's stored code on a
// connection and gives it a session state.
void Install(sqlite3* db);
// Makes Install run on every connection that is opened in this process from
// now on, by any code: SQLite's own hook, shared by the host and the module,
// so that a database the module opens itself (Database::Open) reaches the
// stored code as the host's attached session does. Once per process; later
// calls change nothing.
void ServeEveryConnection();

// The session state of a connection on which Install ran.
SessionState& State(sqlite3* db);

// Creates every table, view and sequence (the database must be new).
void CreateSchema(db::SqliteSession& session);
// Companies, users, permissions and the other rows a new database starts with.
void SeedDemoData(db::SqliteSession& session);

// Opens the server database at path with the stored code installed; a new
// file gets the schema and, when asked, the demo data.
std::unique_ptr<db::SqliteSession> OpenServer(const std::string& path, bool seedDemoData);

}  // namespace server
