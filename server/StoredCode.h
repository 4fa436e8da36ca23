#pragma once
// The server's stored code as application-defined functions of the
// connection. A routine is registered under its upper-case dotted name
// ("VORLA.PKG_VORLA.GET_EMPRESA"); the dialect layer calls it for that name.
#include <functional>
#include <string>
#include <vector>

#include "platform/db/SqlValue.h"
#include "server/SessionState.h"

struct sqlite3;
struct sqlite3_value;

namespace server {

class Call {
public:
    Call(sqlite3* db, SessionState& state, int argc, sqlite3_value** argv)
        : db_(db), state_(state), argc_(argc), argv_(argv) {}

    sqlite3* Db() const { return db_; }
    SessionState& State() const { return state_; }
    int Count() const { return argc_; }
    bool IsNull(int i) const;
    double Number(int i) const;
    std::string Text(int i) const;

    // Runs one statement of the embedded engine (quoted names, ?N slots);
    // values bind as they are (empty text stays text).
    void Exec(const std::string& sql, const std::vector<db::SqlValue>& values = {}) const;
    // The rows of one statement of the embedded engine.
    std::vector<std::vector<db::SqlValue>> Rows(const std::string& sql,
                                                const std::vector<db::SqlValue>& values = {}) const;

private:
    sqlite3* db_;
    SessionState& state_;
    int argc_;
    sqlite3_value** argv_;
};

// A routine returns its result; procedures return a null value. Raising any
// std::exception makes the statement fail with its message.
using Routine = std::function<db::SqlValue(Call&)>;

void Define(sqlite3* db, const std::string& upperName, int args, Routine routine);

// Areas' stored code, installed by Install in this order.
void InstallCoreRoutines(sqlite3* db);
void InstallFreightRoutines(sqlite3* db);
void InstallPrintingRoutines(sqlite3* db);

}  // namespace server
