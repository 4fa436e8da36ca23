#pragma once
// A fresh server database in a temporary folder, with the server's stored
// code installed and its session state at hand.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/db/SqlValue.h"
#include "server/SessionState.h"

struct sqlite3;

namespace db {
class SqliteSession;
}

namespace testsupport {

class ServerDatabase {
public:
    // Schema always; demo data (companies 1-3, user "DEMO", ...) unless asked not to.
    explicit ServerDatabase(bool seedDemoData = true);
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    const std::string& Folder() const { return folder_; }
    const std::string& Path() const { return path_; }
    db::SqliteSession& Session() { return *session_; }
    sqlite3* Handle() const;
    server::SessionState& State();

    // Session state.
    void SetCompany(double company) { State().empresa = company; }
    void SetUser(const std::string& user) { State().user = user; }
    void SetRights(std::optional<double> noInsert, std::optional<double> noUpdate, std::optional<double> noDelete);
    void SetServerClockOffset(double days) { State().clockOffset = days; }
    void PermitCompanies(std::set<int> companies) { State().permittedCompanies = std::move(companies); }
    void MapErrorText(const std::string& key, const std::string& text) { State().errorTexts.emplace_back(key, text); }
    void AddInconsistency(const server::Inconsistency& i) { State().inconsistencies.push_back(i); }
    // The routine (dotted name in any case) raises message until cleared.
    void FailRoutine(const std::string& name, const std::string& message);
    void ClearFailures() { State().failures.clear(); }

    // Statements of the server's dialect on the fixture's own session.
    void Exec(const std::string& sql);
    // First column of the first row; null when there is none.
    db::SqlValue Scalar(const std::string& sql);
    long long Count(const std::string& fromWhere);  // "SELECT COUNT(*) " + fromWhere

private:
    std::string folder_;
    std::string path_;
    std::unique_ptr<db::SqliteSession> session_;
};

// Text of a value for comparisons in tests: "<null>", integers without
// decimals, floats with up to 15 digits, text and blobs as they are.
std::string ValueText(const db::SqlValue& v);

}  // namespace testsupport
