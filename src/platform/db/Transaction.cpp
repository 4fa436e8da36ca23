#include "platform/db/Transaction.h"

#include "platform/db/Database.h"
#include "platform/db/Engine.h"

namespace db {

namespace {

// Scopes end in the reverse order they began, and a savepoint's name stands
// for the latest one of that name: one name serves every depth.
const char* const kSavepoint = "JOINED_SCOPE";

}  // namespace

JoinOrOwnTransaction::JoinOrOwnTransaction(Database& database) : JoinOrOwnTransaction(database.GetSession()) {}

JoinOrOwnTransaction::JoinOrOwnTransaction(Session& session) : session_(session) {
    if (session_.InTransaction()) {
        session_.Savepoint(kSavepoint);
        joined_ = true;
    } else {
        session_.StartTransaction();
    }
}

void JoinOrOwnTransaction::Commit() {
    if (done_) return;
    // A block that committed the session has already ended the transaction
    // and its savepoints.
    if (session_.InTransaction()) {
        if (joined_) session_.ReleaseSavepoint(kSavepoint);
        else session_.Commit();
    }
    done_ = true;
}

JoinOrOwnTransaction::~JoinOrOwnTransaction() {
    if (done_) return;
    // An engine error may have ended the transaction already; nothing may
    // escape a destructor.
    try {
        if (!session_.InTransaction()) return;
        if (joined_) {
            session_.RollbackToSavepoint(kSavepoint);
            session_.ReleaseSavepoint(kSavepoint);
        } else {
            session_.Rollback();
        }
    } catch (...) {}
}

}  // namespace db
