/*
 * Runs one-off statements on a session without the caller handling a command.
 */
#include "platform/db/Engine.h"

namespace db {

void Run(Session& session, const std::string& sql, const std::vector<SqlValue>& values) {
    auto cmd = session.Prepare(sql);
    for (std::size_t i = 0; i < values.size(); ++i) cmd->Bind(i, values[i]);
    cmd->Execute();
    while (cmd->Fetch()) {}
}

SqlValue Scalar(Session& session, const std::string& sql) {
    auto cmd = session.Prepare(sql);
    cmd->Execute();
    SqlValue v;
    if (cmd->Fetch()) {
        cmd->ReadColumn(0, v);
        // Rows after the first are not read, so the result is ended early.
        cmd->Finish();
    }
    return v;
}

}  // namespace db
