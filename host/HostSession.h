#pragma once
// The host's own database session on the embedded server, and the
// connection parameters it leaves for the module in VORLA.VORLA_SESSION.
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace db {
class SqliteSession;
}

namespace host {

class HostSession {
public:
    // Opens the database of the data folder, creating the folder and, on
    // first start, the database with its demo data: made whole under a name
    // of its own and given its name only if no other host gave it one
    // meanwhile (server::CreateServerFile). The host removes no file but the
    // ones it made in this run.
    explicit HostSession(const std::string& dataDir);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    const std::string& DatabasePath() const { return path_; }
    sqlite3* Handle() const;
    std::string User() const;
    double Company() const;

    // Replaces the "*BDE*" rows with the host's connection parameters, in
    // order: SERVER NAME, USER NAME, LANGUAGE, DEFAULT COMPANY. Returns their
    // names. The rows are the session's own (VORLA.VORLA_SESSION is a table
    // of the connection): another host starting at the same moment neither
    // reads nor deletes them.
    std::vector<std::string> WriteConnectionParameters(int language);
    // How many "*BDE*" rows are still there.
    long long PendingParameterRows();

private:
    std::string path_;
    std::unique_ptr<db::SqliteSession> session_;
};

// The first line of a database error: the engine's message without the
// statement that follows it.
std::string FirstLine(const std::string& text);

// The user's data folder of the host (~/.local/share/vorla).
std::string DefaultDataDir();

}  // namespace host
