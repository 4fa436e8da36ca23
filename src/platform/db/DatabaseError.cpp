#include "platform/db/DatabaseError.h"

#include "platform/rtl/Exceptions.h"

namespace db {

void RaiseDatabaseError(const std::string& message, const std::string& statement, int errorCode) {
    // The statement follows the engine's message, as the server's client shows it.
    if (statement.empty()) throw rtl::EDatabaseError(message, errorCode);
    throw rtl::EDatabaseError(message + "\n" + statement, errorCode);
}

}  // namespace db
