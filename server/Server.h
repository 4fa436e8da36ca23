#pragma once
// The embedded stand-in for the host's server: one SQLite file with every
// schema, the server's stored code and the demo data.
#include <memory>
#include <stdexcept>
#include <string>

#include "server/SessionState.h"

struct sqlite3;

namespace db {
class SqliteSession;
}

namespace server {

// Registers the dialect's functions and the server's stored code on a
// connection, gives it a session state and its own session tables (the value
// lists of VORLA.CLAUSULA_IN, which no other connection sees).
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

// The version of the tables, views, sequences and demo rows that a new
// database gets, kept in the file (SQLite's user_version; 0 in a file made
// before there was one). Raise it with every change to a schema script or to
// the demo rows: an older file lacks them, and the module's statements would
// fail on it. tests/server/SchemaVersionTest.cpp fails until it is raised.
inline constexpr int kSchemaVersion = 6;

// The server's database in a file made by a build of another schema version.
class SchemaVersionMismatch : public std::runtime_error {
public:
    SchemaVersionMismatch(int found, int expected);
    int Found() const { return found_; }
    int Expected() const { return expected_; }

private:
    int found_;
    int expected_;
};

// The schema version a connection's main database file carries.
int SchemaVersion(sqlite3* db);
// Whether the file holds the server's database at all (of any version).
bool HoldsServerSchema(sqlite3* db);

// The server's tables are not in the file: another program's database.
class NotServerDatabase : public std::runtime_error {
public:
    explicit NotServerDatabase(const std::string& path);
};

// The file a path names at the end of its chain of links (which may not
// exist yet): where SQLite works, and its journal files lie beside it.
std::string LinkedFile(const std::string& path);

// Makes a new server database at path (at the end of its links): the schema,
// the demo data when asked and kSchemaVersion go into a file under a
// temporary name beside it, which takes the name only when it is complete
// and only if no file has it (a rename that cannot replace). Returns false
// when a file had the name, made meanwhile by another session: that file is
// left as it is. On failure only the files it made are removed.
bool CreateServerFile(const std::string& path, bool seedDemoData);

// Opens the server database at path with the stored code installed; a path
// without a file gets a new database first (CreateServerFile). A file
// without the server's tables (NotServerDatabase), or with the server's
// database of another version (SchemaVersionMismatch), is refused before
// anything in it changes.
std::unique_ptr<db::SqliteSession> OpenServer(const std::string& path, bool seedDemoData);

}  // namespace server
