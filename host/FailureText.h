#pragma once
// What the host says of a failure. A database error carries the statement
// after the engine's message: the user sees the message, the statement only
// with --verbose.
#include <exception>
#include <string>

namespace host {

void ShowStatements(bool show);
std::string FailureText(const std::exception& e);

}  // namespace host
