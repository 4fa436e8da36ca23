#pragma once
// The one transaction scope of the module's code. It joins the caller's
// transaction when the session has one (its work is then a savepoint of that
// transaction: undone alone on failure, committed with the caller's work by
// the caller), else it owns a transaction of its own and Commit commits it.
// Without Commit its work is rolled back when the scope ends.
//
//     db::JoinOrOwnTransaction tx(database);
//     q.ExecSQL(); r.ExecSQL();
//     tx.Commit();
namespace db {

class Database;
class Session;

class JoinOrOwnTransaction {
public:
    explicit JoinOrOwnTransaction(Session& session);
    explicit JoinOrOwnTransaction(Database& database);
    ~JoinOrOwnTransaction();
    JoinOrOwnTransaction(const JoinOrOwnTransaction&) = delete;
    JoinOrOwnTransaction& operator=(const JoinOrOwnTransaction&) = delete;

    // Ends the scope's work: commits its own transaction, or keeps the joined
    // work for the caller's transaction. A server block that committed the
    // session in between leaves nothing to do.
    void Commit();
    bool Joined() const { return joined_; }

private:
    Session& session_;
    bool joined_ = false;
    bool done_ = false;
};

}  // namespace db
