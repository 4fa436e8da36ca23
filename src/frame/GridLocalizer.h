#pragma once
// Translations of the grid controls' own texts (menus, dialogs, filter
// captions). The file holds one section per language, in the order the
// languages are numbered, each with "identifier=text" lines:
//
//     ; comment
//     [Portuguese]
//     FilterBoxAllCaption=Todos
//     [Spanish]
//     FilterBoxAllCaption=Todo
//
// Blank lines and lines starting with ";" or "#" are ignored. The file is
// UTF-8 (a byte-order mark is skipped). Any other line is an error.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace frame {

class GridLocalizer {
public:
    // Reads the file; raises an exception naming the file and the line when
    // it is malformed (and then keeps what it held before).
    void LoadFromFile(const std::filesystem::path& file);

    const std::vector<std::string>& Languages() const { return languages_; }

    // Index into Languages(); -1 while none is chosen.
    int LanguageIndex() const { return languageIndex_; }
    void SetLanguageIndex(int index);

    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    // The translated text of `id` in the chosen language; nothing while the
    // localizer is inactive or the language has no such text, and the grid
    // then keeps its built-in text.
    std::optional<std::string> Text(const std::string& id) const;

private:
    std::vector<std::string> languages_;
    std::vector<std::map<std::string, std::string>> texts_;
    int languageIndex_ = -1;
    bool active_ = false;
};

}  // namespace frame
