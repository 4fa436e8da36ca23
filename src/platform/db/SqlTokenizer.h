#pragma once
// Splits statement text into tokens without losing a byte: joining the texts
// of all tokens gives the statement back.
#include <string>
#include <string_view>
#include <vector>

namespace db {

struct SqlToken {
    enum class Kind { Space, Comment, Word, QuotedName, String, Number, Param, Punct };
    Kind kind;
    std::string_view text;

    bool Significant() const { return kind != Kind::Space && kind != Kind::Comment; }
    bool IsPunct(std::string_view p) const { return kind == Kind::Punct && text == p; }
    // Case-insensitive comparison of a word with an upper-case keyword.
    bool IsWord(std::string_view upper) const;
    // Parameter name without the colon, upper-cased.
    std::string ParamName() const;
};

std::vector<SqlToken> TokenizeSql(std::string_view sql);

std::string AsciiUpper(std::string_view s);

}  // namespace db
