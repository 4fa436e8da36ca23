#include "host/HostSession.h"

#include "platform/db/SqlValue.h"
#include "platform/db/SqliteEngine.h"
#include "server/Server.h"

#include <QDir>
#include <QStandardPaths>

#include <filesystem>
#include <stdexcept>

namespace host {

namespace {

void exec(db::SqliteSession& s, const std::string& sql, const std::vector<db::SqlValue>& values = {}) {
    auto cmd = s.Prepare(sql);
    for (std::size_t i = 0; i < values.size(); ++i) cmd->Bind(i, values[i]);
    cmd->Execute();
    while (cmd->Fetch()) {}
}

db::SqlValue scalar(db::SqliteSession& s, const std::string& sql) {
    auto cmd = s.Prepare(sql);
    cmd->Execute();
    db::SqlValue v;
    if (cmd->Fetch()) {
        cmd->ReadColumn(0, v);
        cmd->Finish();
    }
    return v;
}

}  // namespace

std::string DefaultDataDir() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) throw std::runtime_error("no user data folder; give one with --data DIR");
    return QDir(base).filePath("vorla").toStdString();
}

HostSession::HostSession(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir, ec))
        throw std::runtime_error("cannot use the data folder " + dataDir + (ec ? ": " + ec.message() : ""));
    path_ = (fs::path(dataDir) / "vorla.db").string();
    const bool fresh = !fs::exists(path_, ec);
    try {
        // Connections the host's data layer opens itself carry the server's code too.
        db::SqliteSession::SetConnectionSetup(server::Install);
        session_ = server::OpenServer(path_, true);
    } catch (...) {
        session_.reset();
        if (fresh)
            for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_ + suffix, ec);
        throw;
    }
}

HostSession::~HostSession() = default;

sqlite3* HostSession::Handle() const { return session_->Handle(); }

std::string HostSession::User() const { return scalar(*session_, "SELECT USER FROM DUAL").s; }

double HostSession::Company() const {
    return scalar(*session_, "SELECT VORLA.PKG_VORLA.Get_Empresa FROM DUAL").Number();
}

std::vector<std::string> HostSession::WriteConnectionParameters(int language) {
    const std::vector<std::pair<std::string, std::string>> params = {
        {"SERVER NAME", path_},
        {"USER NAME", User()},
        {"LANGUAGE", std::to_string(language)},
        {"DEFAULT COMPANY", std::to_string(static_cast<long long>(Company()))},
    };
    std::vector<std::string> names;
    session_->StartTransaction();
    try {
        exec(*session_, "DELETE FROM VORLA.VORLA_SESSION WHERE NAME LIKE '*BDE*%'");
        int order = 0;
        for (const auto& [name, value] : params) {
            exec(*session_, "INSERT INTO VORLA.VORLA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:1, :2, :3)",
                 {db::SqlValue::Text("*BDE*" + name), db::SqlValue::Text(value), db::SqlValue::Int(++order)});
            names.push_back(name);
        }
        session_->Commit();
    } catch (...) {
        session_->Rollback();
        throw;
    }
    return names;
}

long long HostSession::PendingParameterRows() {
    return scalar(*session_, "SELECT COUNT(*) FROM VORLA.VORLA_SESSION WHERE NAME LIKE '*BDE*%'").i;
}

}  // namespace host
