/*
 * Edits the lines of a statement and calls Changed after each edit, so that whoever listens, such
 * as Query through OnChange, reads the finished text.
 */
#include "platform/db/SqlStrings.h"

namespace db {

void SqlStrings::Set(int index, std::string line) {
    lines_[index] = std::move(line);
    Changed();
}

int SqlStrings::Add(std::string line) {
    int i = lines_.Add(std::move(line));
    Changed();
    return i;
}

void SqlStrings::Insert(int index, std::string line) {
    lines_.Insert(index, std::move(line));
    Changed();
}

void SqlStrings::Delete(int index) {
    lines_.Delete(index);
    Changed();
}

void SqlStrings::Clear() {
    lines_.Clear();
    Changed();
}

void SqlStrings::Text(std::string_view text) {
    // Replacing the whole text notifies once, however many lines it has.
    lines_.Text(text);
    Changed();
}

void SqlStrings::Assign(const rtl::TStringList& lines) {
    lines_ = lines;
    Changed();
}

}  // namespace db
