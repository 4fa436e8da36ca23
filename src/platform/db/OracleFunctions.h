#pragma once
// The server's built-in functions with the server's semantics, registered on
// an engine connection: NVL, DECODE (null matches null), TRUNC, TO_CHAR,
// TO_NUMBER, SUBSTR (position 0 is 1), Unicode UPPER/LOWER, case-sensitive
// LIKE, TRIM returning NULL for nothing, LPAD/RPAD, the sequences, and
// default SYSDATE and USER that a server may replace with its own.
#include <string>

struct sqlite3;

namespace db {

void RegisterOracleFunctions(sqlite3* db);

// Oracle's TO_CHAR of a number with a format such as '09', '990D00', 'FM999'.
std::string OracleNumberToChar(double value, const std::string& format);
// Oracle's TO_CHAR of a date (day number from 1899-12-30) with a format such
// as 'DD/MM/YYYY' or 'HH24:MI'.
std::string OracleDateToChar(double day, const std::string& format);

}  // namespace db
