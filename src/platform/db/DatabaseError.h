#pragma once
#include <string>

namespace db {

// Raises rtl::EDatabaseError with the engine's message, the statement and the
// engine's result code (0: the data layer's own refusal).
[[noreturn]] void RaiseDatabaseError(const std::string& message, const std::string& statement = {}, int errorCode = 0);

}  // namespace db
