#include "host/HostSession.h"

#include <unistd.h>

#include <QDir>
#include <QStandardPaths>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/db/SqlValue.h"
#include "platform/db/SqliteEngine.h"
#include "platform/rtl/Exceptions.h"
#include "server/Server.h"

namespace host {

namespace {

namespace fs = std::filesystem;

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
    // What to do about a database file the host cannot use.
    const std::string elsewhere = "; or name another folder with --data DIR";
    const std::string remake = ": move it away and the host makes a new one with the demo data" + elsewhere;
    // The file, and a link to it, named as the user gave them.
    auto named = [&] {
        const bool link = fs::is_symlink(fs::symlink_status(path_, ec));
        return "the database file " + path_ + (link ? " (a link to " + server::LinkedFile(path_) + ")" : "");
    };
    // Every connection opened in the process carries the server's code: the
    // host's own and those the module opens through its copy of the data
    // layer.
    server::ServeEveryConnection();
    try {
        // The first start makes the database whole under a name of its own
        // and gives it its name only if no other host did meanwhile; either
        // way the host then opens the file that has the name.
        if (!fs::exists(fs::symlink_status(server::LinkedFile(path_), ec))) server::CreateServerFile(path_, true);
    } catch (const std::system_error& e) {
        throw std::runtime_error("cannot make " + named() + ": " + e.code().message() + elsewhere);
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot make " + named() + ": " + FirstLine(e.what()) + elsewhere);
    }
    if (fs::file_size(path_, ec) == 0 && !ec)
        throw std::runtime_error("the database file " + path_ + " is empty" + remake);
    if (access(path_.c_str(), W_OK) != 0 || access(dataDir.c_str(), W_OK) != 0)
        throw std::runtime_error("the database file " + path_ + " or its folder is read-only: make both writable" +
                                 elsewhere);
    try {
        session_ = server::OpenServer(path_, true);
    } catch (const server::NotServerDatabase&) {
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
        const std::string why = e.what();
        if (why.find("not a database") != std::string::npos)
            throw std::runtime_error("the database file " + path_ + " is not a database" + remake);
        if (why.find("readonly") != std::string::npos || why.find("read-only") != std::string::npos)
            throw std::runtime_error("the database file " + path_ + " or its folder is read-only: make both writable" +
                                     elsewhere);
        throw std::runtime_error("cannot open " + named() + ": " + FirstLine(why));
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
    // Rows of the session's own table: no transaction, which would wait for
    // the write lock of the shared file while another host prints.
    db::Run(*session_, "DELETE FROM VORLA.VORLA_SESSION WHERE NAME LIKE '*BDE*%'");
    int order = 0;
    for (const auto& [name, value] : params) {
        db::Run(*session_, "INSERT INTO VORLA.VORLA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:1, :2, :3)",
                {db::SqlValue::Text("*BDE*" + name), db::SqlValue::Text(value), db::SqlValue::Int(++order)});
        names.push_back(name);
    }
    return names;
}

long long HostSession::PendingParameterRows() {
    return db::Scalar(*session_, "SELECT COUNT(*) FROM VORLA.VORLA_SESSION WHERE NAME LIKE '*BDE*%'").i;
}

}  // namespace host
