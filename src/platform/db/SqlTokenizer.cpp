/*
 * Cuts statement text into tokens in one pass from left to right. The first character, with at
 * most one of lookahead, picks the kind; a scan then moves the index past the token, which is
 * stored as a view into the caller's text. That text therefore has to outlive the tokens. No input
 * is rejected: an unclosed comment or quote runs to the end.
 */
#include "platform/db/SqlTokenizer.h"

#include <cctype>

namespace db {

namespace {

// Bytes from 0x80 up count as letters, so a UTF-8 name stays one Word. Digits, $ and # may
// continue a name but not start it.
bool IsIdentStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IsIdentChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80; }

}  // namespace

std::string AsciiUpper(std::string_view s) {
    std::string r(s);
    for (auto& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// Only the token's side is folded, so "Select" matches "SELECT", but an argument holding
// lower-case letters matches nothing.
bool SqlToken::IsWord(std::string_view upper) const {
    if (kind != Kind::Word || text.size() != upper.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i]) return false;
    }
    return true;
}

// Meant for Param tokens: the first character is dropped unchecked, so ":id" gives "ID".
std::string SqlToken::ParamName() const { return AsciiUpper(text.substr(1)); }

std::vector<SqlToken> TokenizeSql(std::string_view sql) {
    std::vector<SqlToken> out;
    const size_t n = sql.size();
    size_t i = 0;
    // Reads i by reference, so the scan must have moved past the token before this is called.
    auto push = [&](SqlToken::Kind k, size_t from) { out.push_back({k, sql.substr(from, i - from)}); };
    while (i < n) {
        const size_t start = i;
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        if (std::isspace(c)) {
            while (i < n && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
            push(SqlToken::Kind::Space, start);
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
            push(SqlToken::Kind::Comment, start);
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            size_t end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? n : end + 2;
            push(SqlToken::Kind::Comment, start);
        } else if (c == '\'' || c == '"') {
            ++i;
            while (i < n) {
                if (static_cast<unsigned char>(sql[i]) == c) {
                    // A doubled quote is data: 'it''s' stays one token and keeps both quotes.
                    if (i + 1 < n && static_cast<unsigned char>(sql[i + 1]) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == '\'' ? SqlToken::Kind::String : SqlToken::Kind::QuotedName, start);
        } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
            while (i < n && (std::isdigit(static_cast<unsigned char>(sql[i])) || sql[i] == '.')) ++i;
            // The exponent is taken only when a digit follows: "1e-5" is one Number, while "1e"
            // gives the Number "1" and the Word "e".
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                size_t j = i + 1;
                if (j < n && (sql[j] == '+' || sql[j] == '-')) ++j;
                if (j < n && std::isdigit(static_cast<unsigned char>(sql[j]))) {
                    i = j;
                    while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
                }
            }
            push(SqlToken::Kind::Number, start);
        } else if (IsIdentStart(c)) {
            while (i < n && IsIdentChar(static_cast<unsigned char>(sql[i]))) ++i;
            push(SqlToken::Kind::Word, start);
        } else if (c == ':' && i + 1 < n && IsIdentChar(static_cast<unsigned char>(sql[i + 1]))) {
            // A digit may follow the colon, so :1 is a parameter too, while := goes on to the
            // operators below.
            ++i;
            while (i < n && IsIdentChar(static_cast<unsigned char>(sql[i]))) ++i;
            push(SqlToken::Kind::Param, start);
        } else {
            static const char* const two[] = {"||", "<=", ">=", "<>", "!=", ":=", "=>"};
            bool matched = false;
            if (i + 1 < n)
                for (const char* t : two)
                    if (sql[i] == t[0] && sql[i + 1] == t[1]) {
                        i += 2;
                        matched = true;
                        break;
                    }
            // An unmatched byte still advances the index by one, which keeps the outer loop
            // finite.
            if (!matched) ++i;
            push(SqlToken::Kind::Punct, start);
        }
    }
    return out;
}

}  // namespace db
