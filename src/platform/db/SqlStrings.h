#pragma once
// Statement text kept as lines, as the module builds and edits it; every
// change tells the owner (a query closes itself).
#include <functional>
#include <string>
#include <string_view>

#include "platform/rtl/StringList.h"

namespace db {

class SqlStrings {
public:
    int Count() const { return lines_.Count(); }
    const std::string& operator[](int index) const { return lines_[index]; }
    void Set(int index, std::string line);
    int Add(std::string line);
    void Insert(int index, std::string line);
    void Delete(int index);
    void Clear();
    // Whole-line match, ignoring case; -1 when absent.
    int IndexOf(std::string_view line) const { return lines_.IndexOf(line); }
    // Every line followed by CR LF.
    std::string Text() const { return lines_.Text(); }
    void Text(std::string_view text);
    const rtl::TStringList& Strings() const { return lines_; }
    void Assign(const rtl::TStringList& lines);

    std::function<void()> OnChange;

private:
    void Changed() {
        if (OnChange) OnChange();
    }
    rtl::TStringList lines_;
};

}  // namespace db
