#pragma once

namespace db {
class SqliteSession;
}

namespace server {

// Demo rows of the module frame; later areas add their own seeders.
void SeedCoreDemoData(db::SqliteSession& session);
void SeedPrintingDemoData(db::SqliteSession& session);
void SeedFreightDemoData(db::SqliteSession& session);

}  // namespace server
