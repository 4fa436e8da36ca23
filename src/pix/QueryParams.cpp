/*
 * Holds URL query parameters as plain "name=value" lines, cut at the first "=" whenever a name or
 * value is needed, so a value may itself contain "=". Text is decoded on the way in and encoded on
 * the way out.
 */
#include "pix/QueryParams.h"

#include "pix/PixUtils.h"

namespace pix {

namespace {

std::string NameOf(const std::string& line) {
    const auto eq = line.find('=');
    return eq == std::string::npos ? line : line.substr(0, eq);
}

}  // namespace

// Replaces the first line with this name and leaves later duplicates alone. A line without "="
// does not count: a bare "a" stays and "a=1" is appended.
void TCindraQueryParams::SetValue(const std::string& name, const std::string& value) {
    for (auto& line : Lines)
        if (line.find('=') != std::string::npos && NameOf(line) == name) {
            line = name + "=" + value;
            return;
        }
    Lines.push_back(name + "=" + value);
}

std::string TCindraQueryParams::Value(const std::string& name) const {
    for (const auto& line : Lines) {
        const auto eq = line.find('=');
        if (eq != std::string::npos && line.substr(0, eq) == name) return line.substr(eq + 1);
    }
    return {};
}

std::string TCindraQueryParams::AsURL() const {
    std::string out;
    for (const auto& line : Lines) {
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        if (!out.empty()) out += '&';
        out += EncodeURLElement(line.substr(0, eq)) + "=" + EncodeURLElement(line.substr(eq + 1));
    }
    return out;
}

void TCindraQueryParams::SetAsURL(const std::string& text) {
    Lines.clear();
    std::string t = Trim(text);
    if (!t.empty() && t[0] == '?') t.erase(0, 1);
    t = DecodeURL(t);
    size_t start = 0;
    // Letting start equal the size keeps a trailing empty piece: "a=1&" gives "a=1" and "".
    while (start <= t.size() && !t.empty()) {
        const auto amp = t.find('&', start);
        Lines.push_back(t.substr(start, amp == std::string::npos ? std::string::npos : amp - start));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
}

}  // namespace pix
