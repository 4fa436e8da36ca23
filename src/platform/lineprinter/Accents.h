#pragma once
// What a printer does with letters outside plain ASCII.
#include <string>

namespace lineprinter {

enum class Accents {
    Keep,           // printed as given
    Strip,          // printed without accents: "Março" prints "Marco"
    Transliterate,  // brought to the printer's Latin-1 character set; what it
                    // cannot hold loses its accent, or becomes '?'
};

// Applies the printer's accent handling to a UTF-8 text.
std::string applyAccents(const std::string& text, Accents mode);

}  // namespace lineprinter
