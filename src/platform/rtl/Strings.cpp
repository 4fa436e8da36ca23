// String helpers over UTF-8 text.
#include <QChar>

#include <algorithm>

#include "platform/rtl/Format.h"
#include "platform/rtl/Utf8.h"

namespace rtl {

namespace {

// Takes control characters as blanks along with the space. The cast matters where char is signed:
// bytes of multi-byte characters would be negative there and get trimmed.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Maps one character to one character, though the byte length may change, so the reserve is just
// an estimate. A byte that does not decode is copied as it stands.
template <class Map>
std::string mapChars(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const utf8::Char c = utf8::decode(s, i);
        if (c.valid) utf8::append(out, map(c.code));
        else out += s[i];
        i += c.size;
    }
    return out;
}

char32_t toUpper(char32_t c) { return QChar::toUpper(c); }
char32_t toLower(char32_t c) { return QChar::toLower(c); }

// The characters of s, upper-cased, with the byte offset where each begins.
struct Folded {
    std::vector<char32_t> chars;
    std::vector<std::size_t> offsets;  // one more than chars: the end
};

// The offsets lead from a character back to its bytes in s, whatever the folding did: "aé" has
// offsets 0, 1 and 3.
Folded fold(std::string_view s, bool ignoreCase) {
    Folded f;
    for (std::size_t i = 0; i < s.size();) {
        const utf8::Char c = utf8::decode(s, i);
        // Invalid bytes get codes of their own that no character has.
        const char32_t code = c.valid ? c.code : 0x110000 + c.code;
        f.chars.push_back(ignoreCase && c.valid ? toUpper(code) : code);
        f.offsets.push_back(i);
        i += c.size;
    }
    f.offsets.push_back(s.size());
    return f;
}

// Byte offset of character `index` (0-based), clipped to the end.
std::size_t byteOffset(std::string_view s, std::size_t index) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < index && i < s.size(); ++k) i += utf8::decode(s, i).size;
    return i;
}

}  // namespace

std::string Trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

std::string TrimLeft(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    return std::string(s);
}

std::string TrimRight(std::string_view s) {
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

std::string UpperCase(std::string_view s) { return mapChars(s, toUpper); }

std::string LowerCase(std::string_view s) { return mapChars(s, toLower); }

// Compares one upper-case character for each character, so "ß" does not equal "SS".
bool SameText(std::string_view a, std::string_view b) { return fold(a, true).chars == fold(b, true).chars; }

// Doubles the quotes inside: O'Neil becomes 'O''Neil'.
std::string QuotedStr(std::string_view s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += '\'';
        out += c;
    }
    out += '\'';
    return out;
}

// Matches on folded characters but copies from s itself, so the text between matches keeps its
// case.
std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          unsigned flags) {
    // An empty pattern would match without moving k on, and replacing all would not end.
    if (oldPattern.empty()) return std::string(s);
    const bool ignoreCase = flags & rfIgnoreCase;
    const Folded text = fold(s, ignoreCase);
    const Folded pat = fold(oldPattern, ignoreCase);
    const std::size_t n = text.chars.size(), m = pat.chars.size();
    std::string out;
    std::size_t copied = 0;  // characters already copied or replaced
    std::size_t k = 0;
    while (k + m <= n) {
        if (std::equal(pat.chars.begin(), pat.chars.end(), text.chars.begin() + static_cast<std::ptrdiff_t>(k))) {
            out.append(s.substr(text.offsets[copied], text.offsets[k] - text.offsets[copied]));
            out.append(newPattern);
            // Goes on behind the match, so matches do not overlap and the replacement is not
            // searched: "aa" to "b" turns "aaa" into "ba".
            k += m;
            copied = k;
            if (!(flags & rfReplaceAll)) break;
        } else {
            ++k;
        }
    }
    // When the last match ends the text, copied is n and the extra end offset makes this an empty
    // tail.
    out.append(s.substr(text.offsets[copied]));
    return out;
}

// Counts code points: a letter followed by a combining accent counts as two.
std::size_t Utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += utf8::decode(s, i).size) ++n;
    return n;
}

// Offset and result are 1-based character positions, and 0 means not found. The search itself runs
// on bytes, so the hit is converted back: "b" in "éb" is at byte 2, one character lies before it,
// and the result is 2.
std::size_t Pos(std::string_view sub, std::string_view s, std::size_t offset) {
    if (sub.empty() || offset < 1) return 0;
    const std::size_t start = byteOffset(s, offset - 1);
    const std::size_t at = s.find(sub, start);
    if (at == std::string_view::npos) return 0;
    return offset + Utf8Length(s.substr(start, at - start));
}

// An index below 1 becomes 1 without shortening count, and both ends are clipped to the text, so a
// start past the end gives an empty string.
std::string Copy(std::string_view s, std::ptrdiff_t index, std::ptrdiff_t count) {
    if (index < 1) index = 1;
    if (count <= 0) return {};
    const std::size_t from = byteOffset(s, static_cast<std::size_t>(index - 1));
    const std::string_view rest = s.substr(from);
    return std::string(rest.substr(0, byteOffset(rest, static_cast<std::size_t>(count))));
}

}  // namespace rtl
