/*
 * Keeps text lines in one vector and works out line breaks, name=value pairs and encodings when a
 * method is called, with nothing cached. Loading goes from file to bytes, from bytes to UTF-8 and
 * from there to lines. Saving runs the other way, and joins and converts the text before the file
 * is touched. Lookups by line and by name share one comparison, so CaseSensitive governs both.
 */
#include "platform/rtl/StringList.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SaveFile.h"
#include "platform/rtl/Utf8.h"

namespace rtl {

namespace {

// The case-sensitive way compares bytes; the other compares upper-cased characters through
// SameText.
bool sameLine(std::string_view a, std::string_view b, bool caseSensitive) {
    return caseSensitive ? a == b : SameText(a, b);
}

}  // namespace

void TStringList::check(int index) const {
    if (index < 0 || index >= Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

// The reference points into the vector, so adding, inserting or deleting lines can invalidate it.
const std::string& TStringList::operator[](int index) const {
    check(index);
    return lines_[static_cast<std::size_t>(index)];
}

std::string& TStringList::operator[](int index) {
    check(index);
    return lines_[static_cast<std::size_t>(index)];
}

int TStringList::Add(std::string line) {
    lines_.push_back(std::move(line));
    return Count() - 1;
}

void TStringList::Insert(int index, std::string line) {
    // Unlike check, this lets index equal Count(), which appends.
    if (index < 0 || index > Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    lines_.insert(lines_.begin() + index, std::move(line));
}

void TStringList::Delete(int index) {
    check(index);
    lines_.erase(lines_.begin() + index);
}

// Inserting a vector's own range into itself is not allowed, as growth would invalidate the
// iterators being read; hence the copy.
void TStringList::AddStrings(const TStringList& other) {
    const std::vector<std::string> copy = other.lines_;  // other may be this list
    lines_.insert(lines_.end(), copy.begin(), copy.end());
}

int TStringList::IndexOf(std::string_view line) const {
    for (int i = 0; i < Count(); ++i)
        if (sameLine(lines_[static_cast<std::size_t>(i)], line, CaseSensitive)) return i;
    return -1;
}

std::string TStringList::Text() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l;
        out += "\r\n";
    }
    return out;
}

// The new lines are built aside and swapped in at the end, so text may be a view of a line of this
// list. "a\r\n\nb" gives "a", an empty line and "b".
void TStringList::Text(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // Skips the LF of a CR LF pair, which would otherwise add an empty line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    lines_ = std::move(lines);
}

// Empty both for a line without '=' and for one that begins with it.
std::string TStringList::Names(int index) const {
    const std::string& l = (*this)[index];
    const auto eq = l.find('=');
    return eq == std::string::npos ? std::string() : l.substr(0, eq);
}

// Splits at the first '=', so the value may hold more of them: "a=b=c" gives "b=c".
std::string TStringList::ValueFromIndex(int index) const {
    const std::string& l = (*this)[index];
    const auto eq = l.find('=');
    return eq == std::string::npos ? std::string() : l.substr(eq + 1);
}

int TStringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& l = lines_[static_cast<std::size_t>(i)];
        const auto eq = l.find('=');
        // Lines without '=' are passed over, and the first match wins when a name occurs twice.
        if (eq != std::string::npos && sameLine(std::string_view(l).substr(0, eq), name, CaseSensitive)) return i;
    }
    return -1;
}

// A missing name and an empty value look the same to the caller; IndexOfName tells them apart.
std::string TStringList::Values(std::string_view name) const {
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValue(std::string_view name, std::string_view value) {
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    std::string line = std::string(name) + "=" + std::string(value);
    // The whole line is replaced, so the name takes the caller's spelling: setting "name" to 2
    // turns "Name=1" into "name=2" when case is ignored.
    if (i >= 0) lines_[static_cast<std::size_t>(i)] = std::move(line);
    else Add(std::move(line));
}

void TStringList::LoadFromBytes(std::string_view bytes, TextEncoding encoding) {
    // substr clips to what is there, so input shorter than the mark just fails to match.
    auto starts = [&](std::string_view bom) { return bytes.substr(0, bom.size()) == bom; };
    std::string text;
    // The marks are tested before the encoding, so they win even over an explicit Ansi. The mark
    // itself is cut off and does not reach the first line.
    if (starts("\xEF\xBB\xBF")) {
        text = bytes.substr(3);
    } else if (starts("\xFF\xFE")) {
        text = Utf16ToUtf8(bytes.substr(2), false);
    } else if (starts("\xFE\xFF")) {
        text = Utf16ToUtf8(bytes.substr(2), true);
    } else if (encoding == TextEncoding::Utf8 || (encoding == TextEncoding::Detect && utf8::isValid(bytes))) {
        text = bytes;
    } else {
        text = Cp1252ToUtf8(bytes);
    }
    Text(text);
}

void TStringList::LoadFromFile(const std::string& path, TextEncoding encoding) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw EFOpenError("Cannot read file \"" + path + "\". " + std::strerror(errno));
    LoadFromBytes(bytes, encoding);
}

// Detect has no meaning for writing and yields UTF-8, as Utf8 does.
std::string TStringList::SaveToBytes(TextEncoding encoding) const {
    return encoding == TextEncoding::Ansi ? Utf8ToCp1252(Text()) : Text();
}

void TStringList::SaveToFile(const std::string& path, TextEncoding encoding) const {
    // Converted first, and written whole or not at all: a refused character or
    // a full disk leaves the file as it was.
    SaveBytesToFile(path, SaveToBytes(encoding));
}

}  // namespace rtl
