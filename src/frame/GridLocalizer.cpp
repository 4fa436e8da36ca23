/*
 * Parses the translations file into two parallel lists, language names and their text tables,
 * where one index serves both. LoadFromFile fills local lists and moves them into the object only
 * after the last line, so an error leaves the earlier content in place. Text answers only after a
 * language has been chosen and the localizer activated, in either order, but a new load drops the
 * choice.
 */
#include "frame/GridLocalizer.h"

#include <fstream>
#include <sstream>

#include "platform/rtl/Exceptions.h"

namespace frame {

namespace {

std::string trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

[[noreturn]] void malformed(const std::filesystem::path& file, int line, const std::string& why) {
    throw rtl::Exception("Arquivo de traduções inválido: " + file.string() + ", linha " + std::to_string(line) + ": " +
                         why);
}

}  // namespace

void GridLocalizer::LoadFromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw rtl::Exception("Não foi possível abrir o arquivo de traduções " + file.string());
    std::stringstream all;
    all << in.rdbuf();
    std::string content = all.str();
    if (content.rfind("\xEF\xBB\xBF", 0) == 0) content.erase(0, 3);

    std::vector<std::string> languages;
    std::vector<std::map<std::string, std::string>> texts;
    std::istringstream lines(content);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        // Also removes the carriage return that the binary read leaves at the end of Windows
        // lines.
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            // The length check refuses "[]"; a name made only of spaces, as in "[ ]", is caught
            // after trimming.
            if (line.back() != ']' || line.size() < 3) malformed(file, lineNo, "seção mal formada");
            const std::string name = trimmed(line.substr(1, line.size() - 2));
            if (name.empty()) malformed(file, lineNo, "seção sem nome");
            for (const auto& l : languages)
                if (l == name) malformed(file, lineNo, "idioma repetido \"" + name + "\"");
            languages.push_back(name);
            // Added together with the name, so both lists keep the same length and the last table
            // belongs to the section being read.
            texts.emplace_back();
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos) malformed(file, lineNo, "esperado identificador=texto");
        if (languages.empty()) malformed(file, lineNo, "texto fora de uma seção de idioma");
        const std::string id = trimmed(line.substr(0, eq));
        if (id.empty()) malformed(file, lineNo, "identificador vazio");
        texts.back()[id] = line.substr(eq + 1);
    }
    languages_ = std::move(languages);
    texts_ = std::move(texts);
    // The old index could point to another language or past the end of the new lists.
    languageIndex_ = -1;
}

void GridLocalizer::SetLanguageIndex(int index) {
    // The size is cast to int because an unsigned comparison would turn the permitted -1 into a
    // huge number and refuse it.
    if (index < -1 || index >= static_cast<int>(languages_.size()))
        throw rtl::Exception("Índice de idioma inválido: " + std::to_string(index));
    languageIndex_ = index;
}

std::optional<std::string> GridLocalizer::Text(const std::string& id) const {
    // Must precede the cast below, which would make -1 a subscript far outside the list.
    if (!active_ || languageIndex_ < 0) return std::nullopt;
    const auto& table = texts_[static_cast<std::size_t>(languageIndex_)];
    const auto it = table.find(id);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

}  // namespace frame
