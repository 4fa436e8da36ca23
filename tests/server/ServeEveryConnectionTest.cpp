// Every connection opened in the process carries the server's stored code,
// whoever opens it: the module opens its database through its own copy of
// the data layer, whose connection setup the host cannot reach.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteEngine.h"
#include "server/Server.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

namespace {

bool hasFunction(sqlite3* db, const std::string& lowerName) {
    sqlite3_stmt* st = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM pragma_function_list WHERE name = ?1", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, lowerName.c_str(), -1, SQLITE_TRANSIENT);
        found = sqlite3_step(st) == SQLITE_ROW;
    }
    sqlite3_finalize(st);
    return found;
}

TEST(ServeEveryConnection, ADatabaseOpenedByAnyCodeReachesTheStoredCode) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("vorla.db").toStdString();
    server::OpenServer(path, true);
    // No data-layer hook: what a copy of the data layer inside the module sees.
    db::SqliteSession::SetConnectionSetup(nullptr);

    sqlite3* before = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &before, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_FALSE(hasFunction(before, "vorla.pkg_vorla.get_empresa"));
    sqlite3_close_v2(before);

    server::ServeEveryConnection();
    server::ServeEveryConnection();  // once is enough; again changes nothing

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_TRUE(hasFunction(raw, "vorla.pkg_vorla.get_empresa"));
    sqlite3_close_v2(raw);

    // A database that opens a connection of its own runs its after-connect
    // step on the server's packages, as the module's data module does.
    db::Database database("Data_Base");
    database.Params.Add("SERVER NAME=" + path);
    database.AfterConnect = [](db::Database&) {
        db::Query q("Data_Base");
        q.SQL.Add("BEGIN VORLA.PKG_VORLA.SET_EMPRESA(:empresa); END;");
        q.ParamByName("empresa").AsFloat = 2;
        q.ExecSQL();
    };
    ASSERT_NO_THROW(database.Open());
    db::Query empresa("Data_Base");
    empresa.SQL.Add("SELECT VORLA.PKG_VORLA.Get_Empresa EMPRESA FROM DUAL");
    empresa.Open();
    EXPECT_EQ(empresa.FieldByName("EMPRESA").AsInteger(), 2);
    empresa.Close();
    database.Close();
    sqlite3_reset_auto_extension();
}

}  // namespace
