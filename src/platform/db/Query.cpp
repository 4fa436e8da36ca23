/*
 * Runs SQL text on a database found by name and, for a SELECT, copies the rows into the dataset
 * and builds its fields. OpenData and ExecSQL share RunStatement, which prepares, binds and
 * executes. An edit of SQL closes the query and rebuilds its parameters, so values are set after
 * the text.
 */
#include "platform/db/Query.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Engine.h"
#include "platform/db/SqlTokenizer.h"

namespace db {

namespace {

// The first match wins, so the order of the tests matters. VARCHAR2(20) gives String, TIMESTAMP
// gives DateTime, and NUMBER(10) matches nothing and falls through to Float. An empty declaration
// gives Unknown, which OpenData settles from the data.
FieldType TypeOfDeclared(const std::string& declared) {
    std::string d = AsciiUpper(declared);
    if (d.empty()) return FieldType::Unknown;
    if (d.find("INT") != std::string::npos) return FieldType::Integer;
    if (d.find("CHAR") != std::string::npos || d.find("TEXT") != std::string::npos ||
        d.find("CLOB") != std::string::npos)
        return FieldType::String;
    if (d.find("BLOB") != std::string::npos || d.find("RAW") != std::string::npos) return FieldType::Blob;
    if (d.find("DATE") != std::string::npos || d.find("TIME") != std::string::npos) return FieldType::DateTime;
    return FieldType::Float;
}

void BindParams(Command& cmd, Params& params) {
    const auto& names = cmd.ParamNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        Param* p = params.FindParam(names[i]);
        // A name the list lacks is bound as null instead of raising.
        cmd.Bind(i, p ? p->Bound() : SqlValue::Null());
    }
}

// Prepares the text, binds the parameters by name and runs it.
std::unique_ptr<Command> RunStatement(Database& database, const std::string& text, Params& params) {
    auto cmd = database.GetSession().Prepare(text);
    BindParams(*cmd, params);
    cmd->Execute();
    return cmd;
}

}  // namespace

Query::Query(std::string databaseName) : DatabaseName(std::move(databaseName)) {
    SQL.OnChange = [this] { SqlChanged(); };
}

Query::~Query() {
    // The owner of the handlers may already be gone.
    BeforeOpen = AfterOpen = BeforeClose = AfterClose = AfterScroll = nullptr;
    // An exception leaving a destructor would end the program, so a failure to close is swallowed.
    try {
        Close();
    } catch (...) {}
}

void Query::SqlChanged() {
    Close();
    params_.Rebuild(ParamNamesOf(SQL.Text()));
}

Database& Query::GetDatabase() const {
    Database& d = Database::Get(DatabaseName);
    if (!d.Connected()) RaiseDatabaseError("Database '" + DatabaseName + "' is not connected");
    return d;
}

void Query::OpenData() {
    Database& database = GetDatabase();
    const std::string text = SQL.Text();
    auto cmd = RunStatement(database, text, params_);
    if (!cmd->ReturnsRows()) RaiseDatabaseError("The statement returns no rows", text);

    const std::size_t columns = cmd->ColumnCount();
    SetRecordWidth(columns);
    while (cmd->Fetch()) AppendRecord(*cmd);
    // Fields come after the rows because an undeclared column takes its type from the stored
    // values.
    ClearFields();
    for (std::size_t c = 0; c < columns; ++c) {
        FieldType type = TypeOfDeclared(cmd->ColumnDeclType(c));
        if (type == FieldType::Unknown) {
            // An expression: the kind of its first value decides; numbers are
            // the server's NUMBER, read as floats. Without any value the
            // field takes what is assigned to it.
            for (std::size_t r = 0, n = StoredCount(); r < n; ++r) {
                const Cell& v = StoredCell(r, c);
                // A null tells nothing about the kind: with null, null, 'A' the third row makes
                // the field String.
                if (v.IsNull()) continue;
                type = v.IsNumber()                     ? FieldType::Float
                       : v.kind == SqlValue::Kind::Blob ? FieldType::Blob
                                                        : FieldType::String;
                break;
            }
        }
        AddField(cmd->ColumnName(c), type);
    }
    // Comes last, so that an error above leaves no registration behind.
    database.Register(this);
    openedOn_ = &database;
}

void Query::CloseData() {
    // Uses the remembered database, as DatabaseName may have changed since opening; null means
    // nothing was registered.
    if (openedOn_) openedOn_->Unregister(this);
    openedOn_ = nullptr;
}

void Query::ExecSQL() {
    Database& database = GetDatabase();
    const std::string text = SQL.Text();
    auto cmd = RunStatement(database, text, params_);
    // Drains the rows before the affected count is read.
    while (cmd->Fetch()) {}
    rowsAffected_ = cmd->RowsAffected();
}

}  // namespace db
