#pragma once
// The statements that write a cached-updates dataset's changes: parameters
// are the field names (new values) and OLD_<FIELD> (values as read). An
// empty statement writes nothing.
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/SqlStrings.h"

namespace db {

class Database;

class UpdateSql {
public:
    SqlStrings ModifySQL;
    SqlStrings InsertSQL;
    SqlStrings DeleteSQL;

    SqlStrings& SQL(UpdateKind kind);

    // Runs the statement of kind for one record of dataset on database.
    void Apply(UpdateKind kind, DataSet& dataset, Database& database, const std::vector<SqlValue>& newValues,
               const std::vector<SqlValue>& oldValues);
};

}  // namespace db
