// Every connection opened in the process carries the server's stored code,
// whoever opens it: the module opens its database through its own copy of
// the data layer, whose connection setup the host cannot reach.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include <string>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/SqliteStatement.h"
#include "server/Server.h"

namespace {

bool hasFunction(const db::SqliteSession& session, const std::string& lowerName) {
    db::SqliteStatement st(session.Handle(), "SELECT 1 FROM pragma_function_list WHERE name = ?1");
    st.Bind(1, db::SqlValue::Text(lowerName));
    return st.Step();
}

TEST(ServeEveryConnection, ADatabaseOpenedByAnyCodeReachesTheStoredCode) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("vorla.db").toStdString();
    server::OpenServer(path, true);
    // No data-layer hook: what a copy of the data layer inside the module sees.
    db::SqliteSession::SetConnectionSetup(nullptr);

    EXPECT_FALSE(hasFunction(*db::SqliteSession::Open(path), "vorla.pkg_vorla.get_empresa"));

    server::ServeEveryConnection();
    server::ServeEveryConnection();  // once is enough; again changes nothing

    EXPECT_TRUE(hasFunction(*db::SqliteSession::Open(path), "vorla.pkg_vorla.get_empresa"));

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
