#pragma once
// Names of tables, columns and sequences that a routine pastes into SQL text.
// Values are always bound; a name cannot be, so it must be a plain identifier.
#include <string>
#include <string_view>

namespace frame {

// True for NAME or SCHEMA.NAME (any number of dotted parts), each part a letter
// or "_" followed by letters, digits, "_", "$" or "#".
bool IsPlainIdentifier(std::string_view name);

// Returns `name` when it is a plain identifier; otherwise raises an exception
// whose message names what was expected (`what`: "tabela", "coluna", ...).
const std::string& RequirePlainIdentifier(const std::string& name, const char* what);

}  // namespace frame
