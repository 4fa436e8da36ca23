/*
 * Binds one record's values to the statement chosen by the kind of change and runs it; the
 * parameter names decide which field and which of the two value lists feed a slot. It neither
 * starts nor commits a transaction itself.
 */
#include "platform/db/UpdateSql.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Engine.h"

namespace db {

SqlStrings& UpdateSql::SQL(UpdateKind kind) {
    switch (kind) {
    case UpdateKind::Insert: return InsertSQL;
    case UpdateKind::Delete: return DeleteSQL;
    default: return ModifySQL;
    }
}

void UpdateSql::Apply(UpdateKind kind, DataSet& dataset, Database& database, const std::vector<SqlValue>& newValues,
                      const std::vector<SqlValue>& oldValues) {
    const std::string text = SQL(kind).Text();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;  // nothing to write
    auto cmd = database.GetSession().Prepare(text);
    const auto& names = cmd->ParamNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        // OLD_CODE takes field CODE from oldValues, plain CODE takes it from newValues. Both lists
        // are indexed by the field's position, so they must follow the dataset's field order.
        const bool old = name.rfind("OLD_", 0) == 0;
        Field* f = dataset.FindField(old ? name.substr(4) : name);
        if (!f) RaiseDatabaseError("Field '" + (old ? name.substr(4) : name) + "' not found", text);
        const auto& values = old ? oldValues : newValues;
        cmd->Bind(i, values[static_cast<std::size_t>(f->Index())]);
    }
    cmd->Execute();
    while (cmd->Fetch()) {}
    // A change that reaches no row is lost: the record is gone or its key changed.
    if (cmd->RowsAffected() == 0) RaiseDatabaseError("Update failed: no record was changed", text);
}

}  // namespace db
