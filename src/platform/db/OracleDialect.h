#pragma once
// The server's dialect on the embedded engine: statement text written for the
// real server is rewritten token by token into what SQLite runs.
//
//  - a schema-qualified name (VORLA_VEN.ROMANEIO) becomes the one quoted name
//    the embedded database stores it under ("VORLA_VEN.ROMANEIO"), or the
//    server function it names ("VORLA.PKG_VORLA.GET_EMPRESA"(), also when the
//    text leaves the parentheses out);
//  - SCHEMA.SEQ.NEXTVAL / CURRVAL, SYSDATE, USER and DUAL;
//  - DELETE without FROM and table aliases in DELETE and UPDATE; MINUS;
//  - the literal '' is NULL;
//  - :NAME and :1 parameters become numbered slots, one per distinct name;
//  - blocks "BEGIN call; statement; COMMIT; END;" become steps run in order;
//  - division of numbers is never the integer quotient;
//  - SET ROLE, CREATE SEQUENCE and CREATE OR REPLACE VIEW.
// Unquoted identifiers are folded to upper case, so result columns carry
// the names the server would give them.
#include <string>
#include <string_view>
#include <vector>

namespace db {

struct SqlProgram {
    struct Step {
        enum class Kind { Sql, Commit, Rollback, SetRole };
        Kind kind;
        std::string sql;  // SQLite text; for SetRole the role name
    };
    std::vector<std::string> params;  // upper-case names; slot ?N is params[N-1]
    std::vector<Step> steps;
    bool block = false;  // a server block: all its statements or none
};

// What the dialect needs to know about the connection it translates for.
class DialectCatalog {
public:
    virtual ~DialectCatalog() = default;
    // Whether a function of that (upper-case, dotted) name is registered.
    virtual bool IsServerFunction(const std::string& upperName) = 0;
};

// The schemas of the server. Names qualified by one of them are rewritten.
bool IsServerSchema(std::string_view upperName);

// Throws rtl::EDatabaseError for constructs the embedded engine cannot run.
SqlProgram TranslateOracle(std::string_view sql, DialectCatalog& catalog);

// Splits a script into statements at the semicolons that end them; the
// bodies of CREATE TRIGGER and of server blocks stay whole.
std::vector<std::string> SplitSqlScript(std::string_view script);

}  // namespace db
