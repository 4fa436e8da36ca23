#pragma once
// The server's DDL, one script per area, in the server's dialect with plain
// schema-qualified names. An area adds its tables in a file of its own and a
// line in SchemaScripts.
#include <vector>

namespace server {

const char* CoreSchema();
const char* PrintingSchema();
const char* FreightSchema();

std::vector<const char*> SchemaScripts();

}  // namespace server
