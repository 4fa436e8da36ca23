#pragma once
#include <string>

namespace db {

// Raises rtl::EDatabaseError with the engine's message and the statement.
[[noreturn]] void RaiseDatabaseError(const std::string& message, const std::string& statement = {});

}  // namespace db
