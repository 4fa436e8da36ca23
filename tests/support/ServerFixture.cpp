/*
 * Gives each test a throwaway database file and one session on it. The setters change the state
 * reached through that session's handle, and the SQL helpers run on the same session, so rights or
 * failures set here apply to the statements that follow.
 */
#include "support/ServerFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/db/SqlTokenizer.h"
#include "platform/db/SqliteEngine.h"
#include "server/Server.h"

namespace testsupport {

ServerDatabase::ServerDatabase(bool seedDemoData) {
    std::string templ = (std::filesystem::temp_directory_path() / "vorla-db-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so templ holds the real folder name afterwards.
    if (!mkdtemp(templ.data())) throw std::runtime_error("cannot create a temporary folder");
    folder_ = templ;
    path_ = folder_ + "/vorla.db";
    // Connections the data layer opens itself get the server's code as well.
    db::SqliteSession::SetConnectionSetup(server::Install);
    session_ = server::OpenServer(path_, seedDemoData);
}

ServerDatabase::~ServerDatabase() {
    // The session goes before its folder; the error_code overload keeps a failed removal from
    // throwing out of the destructor.
    session_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

sqlite3* ServerDatabase::Handle() const { return session_->Handle(); }

server::SessionState& ServerDatabase::State() { return server::State(session_->Handle()); }

void ServerDatabase::SetRights(std::optional<double> noInsert, std::optional<double> noUpdate,
                               std::optional<double> noDelete) {
    // All three are overwritten: nullopt drops an earlier value.
    auto& s = State();
    s.noInsert = noInsert;
    s.noUpdate = noUpdate;
    s.noDelete = noDelete;
}

void ServerDatabase::FailRoutine(const std::string& name, const std::string& message) {
    // Upper-casing makes "pkg.proc" and "PKG.PROC" one entry; a repeated call replaces the
    // message.
    State().failures[db::AsciiUpper(name)] = message;
}

void ServerDatabase::Exec(const std::string& sql) { db::Run(*session_, sql); }

db::SqlValue ServerDatabase::Scalar(const std::string& sql) { return db::Scalar(*session_, sql); }

long long ServerDatabase::Count(const std::string& fromWhere) {
    db::SqlValue v = Scalar("SELECT COUNT(*) " + fromWhere);
    return v.i;
}

std::string ValueText(const db::SqlValue& v) {
    switch (v.kind) {
    case db::SqlValue::Kind::Null: return "<null>";
    case db::SqlValue::Kind::Integer: return std::to_string(v.i);
    case db::SqlValue::Kind::Float: {
        char buf[64];
        // Rounding to 15 digits hides binary noise: 0.1 + 0.2 gives "0.3".
        std::snprintf(buf, sizeof buf, "%.15g", v.f);
        return buf;
    }
    default: return v.s;
    }
}

}  // namespace testsupport
