#pragma once
// A list of text lines, as the module keeps SQL texts, files and name=value
// settings. Text joins the lines with CR LF and splits on CR LF, CR or LF.
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace rtl {

class EStringListError : public Exception {
public:
    using Exception::Exception;
};

// How a file's bytes become text when no byte-order mark says otherwise, and
// how the list is written.
enum class TextEncoding {
    // Reading only: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252.
    // Accented Windows-1252 text is practically never valid UTF-8, and plain
    // ASCII reads the same either way.
    Detect,
    Utf8,
    Ansi,  // Windows-1252
};

class TStringList {
public:
    TStringList() = default;

    int Count() const { return static_cast<int>(lines_.size()); }
    bool Empty() const { return lines_.empty(); }
    // Index errors raise EStringListError.
    const std::string& operator[](int index) const;
    std::string& operator[](int index);

    int Add(std::string line);
    void Insert(int index, std::string line);
    void Delete(int index);
    void Clear() { lines_.clear(); }
    void AddStrings(const TStringList& other);
    // -1 when absent; compares as CaseSensitive says (ignoring case by default).
    int IndexOf(std::string_view line) const;
    bool CaseSensitive = false;

    // Every line followed by CR LF.
    std::string Text() const;
    // Splits on CR LF, CR or LF; a line break at the very end adds no empty line.
    void Text(std::string_view text);

    // name=value lines.
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    int IndexOfName(std::string_view name) const;
    std::string Values(std::string_view name) const;
    // Replaces the value, adds the line when missing; an empty value removes it.
    void SetValue(std::string_view name, std::string_view value);

    // A byte-order mark selects UTF-8 or UTF-16 (LE or BE); without one the
    // encoding given applies. Raises EFOpenError when the file cannot be read.
    void LoadFromFile(const std::string& path, TextEncoding encoding = TextEncoding::Detect);
    // The bytes of a file, decoded the same way.
    void LoadFromBytes(std::string_view bytes, TextEncoding encoding = TextEncoding::Detect);
    // Lines end in CR LF. Ansi raises EConvertError, before touching the file,
    // when a character has no Windows-1252 form; UTF-8 is written without a
    // byte-order mark. The file is replaced whole (rtl::SaveFile); raises
    // EFCreateError, leaving it as it was, when it cannot be written.
    void SaveToFile(const std::string& path, TextEncoding encoding = TextEncoding::Ansi) const;
    std::string SaveToBytes(TextEncoding encoding = TextEncoding::Ansi) const;

    std::vector<std::string>::const_iterator begin() const { return lines_.begin(); }
    std::vector<std::string>::const_iterator end() const { return lines_.end(); }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    void check(int index) const;
    std::vector<std::string> lines_;
};

}  // namespace rtl
