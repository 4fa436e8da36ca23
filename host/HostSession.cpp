#include "host/HostSession.h"

#include "platform/db/SqlValue.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Exceptions.h"
#include "server/Server.h"

#include <QDir>
#include <QStandardPaths>

#include <filesystem>

#include <unistd.h>
#include <stdexcept>

namespace host {

namespace {

namespace fs = std::filesystem;

// The file SQLite works on: the end of a chain of links (which may not exist
// yet); its journal files lie beside it.
fs::path linkedFile(fs::path path) {
    std::error_code ec;
    for (int depth = 0; depth < 40 && fs::is_symlink(fs::symlink_status(path, ec)); ++depth) {
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// The files of a database that are not there yet. When the host could not
// make a database, it removes these and only these: never a link, a file or
// a folder that was there before it started.
std::vector<fs::path> absentFiles(const std::string& path) {
    const fs::path file = linkedFile(path);
    std::vector<fs::path> absent;
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path candidate = file;
        candidate += suffix;
        if (!fs::exists(fs::symlink_status(candidate, ec))) absent.push_back(candidate);
    }
    return absent;
}

void removeCreated(const std::vector<fs::path>& created) {
    std::error_code ec;
    for (const auto& file : created)
        if (fs::is_regular_file(fs::symlink_status(file, ec))) fs::remove(file, ec);
}

}  // namespace

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string DefaultDataDir() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) throw std::runtime_error("no user data folder; give one with --data DIR");
    return QDir(base).filePath("vorla").toStdString();
}

HostSession::HostSession(const std::string& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir, ec))
        throw std::runtime_error("cannot use the data folder " + dataDir + (ec ? ": " + ec.message() : ""));
    path_ = (fs::path(dataDir) / "vorla.db").string();
    const bool fresh = !fs::exists(path_, ec);
    // Another session may be working on an existing database: its journal
    // files are never the host's to remove.
    const std::vector<fs::path> created = fresh ? absentFiles(path_) : std::vector<fs::path>{};
    // What to do about a database file the host cannot use.
    const std::string elsewhere = "; or name another folder with --data DIR";
    const std::string remake = ": move it away and the host makes a new one with the demo data" + elsewhere;
    if (!fresh && fs::file_size(path_, ec) == 0 && !ec)
        throw std::runtime_error("the database file " + path_ + " is empty" + remake);
    if (!fresh && (access(path_.c_str(), W_OK) != 0 || access(dataDir.c_str(), W_OK) != 0))
        throw std::runtime_error("the database file " + path_ + " or its folder is read-only: make both writable" +
                                 elsewhere);
    try {
        // Every connection opened in the process carries the server's code:
        // the host's own and those the module opens through its copy of the
        // data layer.
        server::ServeEveryConnection();
        session_ = server::OpenServer(path_, true);
        if (db::Scalar(*session_, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'VORLA.VORLA_SESSION'").i == 0)
            throw std::runtime_error("the database file " + path_ + " holds no Vorla database" + remake);
    } catch (const server::SchemaVersionMismatch& e) {
        // Tables, columns or demo rows of the other version would fail the
        // module's statements later, far from their cause.
        const bool older = e.Found() < e.Expected();
        throw std::runtime_error("the database file " + path_ + " was made by " + (older ? "an earlier" : "a later") +
                                 " build of vorla-host (schema version " + std::to_string(e.Found()) +
                                 "; this build uses version " + std::to_string(e.Expected()) + ")" +
                                 (older ? remake
                                        : ": use that build, or move the file away and the host makes a "
                                          "new one with the demo data" +
                                              elsewhere));
    } catch (const rtl::EDatabaseError& e) {
        session_.reset();
        removeCreated(created);
        const std::string why = e.what();
        if (why.find("not a database") != std::string::npos)
            throw std::runtime_error("the database file " + path_ + " is not a database" + remake);
        if (why.find("readonly") != std::string::npos || why.find("read-only") != std::string::npos)
            throw std::runtime_error("the database file " + path_ + " or its folder is read-only: make both writable" +
                                     elsewhere);
        const bool link = fs::is_symlink(fs::symlink_status(path_, ec));
        throw std::runtime_error("cannot open the database file " + path_ +
                                 (link ? " (a link to " + linkedFile(path_).string() + ")" : "") + ": " +
                                 FirstLine(why));
    } catch (...) {
        session_.reset();
        removeCreated(created);
        throw;
    }
}

HostSession::~HostSession() = default;

sqlite3* HostSession::Handle() const { return session_->Handle(); }

std::string HostSession::User() const { return db::Scalar(*session_, "SELECT USER FROM DUAL").s; }

double HostSession::Company() const {
    return db::Scalar(*session_, "SELECT VORLA.PKG_VORLA.Get_Empresa FROM DUAL").Number();
}

std::vector<std::string> HostSession::WriteConnectionParameters(int language) {
    const std::vector<std::pair<std::string, std::string>> params = {
        {"SERVER NAME", path_},
        {"USER NAME", User()},
        {"LANGUAGE", std::to_string(language)},
        {"DEFAULT COMPANY", std::to_string(static_cast<long long>(Company()))},
    };
    std::vector<std::string> names;
    db::JoinOrOwnTransaction write(*session_);
    db::Run(*session_, "DELETE FROM VORLA.VORLA_SESSION WHERE NAME LIKE '*BDE*%'");
    int order = 0;
    for (const auto& [name, value] : params) {
        db::Run(*session_, "INSERT INTO VORLA.VORLA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:1, :2, :3)",
                {db::SqlValue::Text("*BDE*" + name), db::SqlValue::Text(value), db::SqlValue::Int(++order)});
        names.push_back(name);
    }
    write.Commit();
    return names;
}

long long HostSession::PendingParameterRows() {
    return db::Scalar(*session_, "SELECT COUNT(*) FROM VORLA.VORLA_SESSION WHERE NAME LIKE '*BDE*%'").i;
}

}  // namespace host
