// The schema version of the server's database file: a new file carries the
// version of what it was made with, and a file of another version is refused
// before any statement can fail on a missing column or row.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/db/SqliteEngine.h"
#include "platform/db/SqliteStatement.h"
#include "server/Server.h"
#include "support/Golden.h"

namespace {

const std::string kGolden = testsupport::GoldenPath("server", "schema.txt");

// One line per table (its columns and its number of demo rows), view, index
// and trigger of the file, by name.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Describe(sqlite3* db) {
    std::ostringstream out;
    out << "schema version " << server::SchemaVersion(db) << "\n";
    db::SqliteStatement objects(
        db,
        "SELECT type, name, COALESCE(sql, '') FROM sqlite_master WHERE name NOT LIKE 'sqlite%' ORDER BY type, name");
    while (objects.Step()) {
        const std::string type = objects.Value(0).s;
        const std::string name = objects.Value(1).s;
        out << type << " " << name;
        if (type == "table") {
            db::SqliteStatement columns(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)");
            columns.Bind(1, db::SqlValue::Text(name));
            const char* separator = " (";
            while (columns.Step()) {
                out << separator << columns.Value(0).s << " " << columns.Value(1).s
                    << (columns.Value(2).i ? " NOT NULL" : "") << (columns.Value(3).i ? " KEY" : "");
                separator = ", ";
            }
            db::SqliteStatement rows(db, "SELECT COUNT(*) FROM \"" + name + "\"");
            rows.Step();
            out << ") rows " << rows.Value(0).i;
        } else {
            // The statement on one line.
            std::string sql = objects.Value(2).s, flat;
            for (char c : sql) {
                const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
                if (!space) flat += c;
                else if (!flat.empty() && flat.back() != ' ') flat += ' ';
            }
            out << ": " << flat;
        }
        out << "\n";
    }
    return out.str();
}

TEST(SchemaVersion, ANewDatabaseCarriesTheVersionOfItsTablesAndDemoRows) {
    QTemporaryDir dir;
    const auto session = server::OpenServer(dir.filePath("vorla.db").toStdString(), true);
    const std::string made = Describe(session->Handle());
    // A file of the old version would lack what changed: raise the version
    // with the change.
    SCOPED_TRACE(
        "When the schema or the demo rows changed: raise server::kSchemaVersion (server/Server.h), then "
        "write the golden file again with VORLA_UPDATE_GOLDEN=1 and read its diff.");
    testsupport::ExpectGoldenFile(kGolden, made);
}

// Stamps a new database file with another version, as an older or later
// build would have left it.
std::string MadeWithVersion(const QTemporaryDir& dir, int version) {
    const std::string path = dir.filePath("vorla-" + QString::number(version) + ".db").toStdString();
    server::OpenServer(path, true);
    db::SqliteSession::Open(path)->ExecNative("PRAGMA user_version = " + std::to_string(version));
    return path;
}

TEST(SchemaVersion, AFileOfAnotherVersionIsRefusedAndLeftAsItIs) {
    QTemporaryDir dir;
    // 0: a file made before files carried their version.
    for (const int version : {0, server::kSchemaVersion + 1}) {
        SCOPED_TRACE(version);
        const std::string path = MadeWithVersion(dir, version);
        try {
            server::OpenServer(path, true);
            ADD_FAILURE() << "opened";
        } catch (const server::SchemaVersionMismatch& e) {
            EXPECT_EQ(e.Found(), version);
            EXPECT_EQ(e.Expected(), server::kSchemaVersion);
        }
        EXPECT_EQ(server::SchemaVersion(db::SqliteSession::Open(path)->Handle()), version);
    }
    // Its own version opens again.
    const std::string same = MadeWithVersion(dir, server::kSchemaVersion);
    EXPECT_EQ(server::SchemaVersion(server::OpenServer(same, true)->Handle()), server::kSchemaVersion);
}

TEST(SchemaVersion, AFileWithoutTheServersTablesIsRefusedAndLeftAsItIs) {
    // Another program's database, in the journal mode SQLite gives a new file.
    QTemporaryDir dir;
    const std::string path = dir.filePath("other.db").toStdString();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE NOTES (TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    const std::string before = Bytes(path);
    EXPECT_THROW(server::OpenServer(path, true), server::NotServerDatabase);
    EXPECT_EQ(Bytes(path), before) << "not even switched to the server's journal";
}

}  // namespace
