#pragma once
// The record of one printed report: every text of every page with its
// position and style, and the settings the pages are laid out with.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/lineprinter/Accents.h"
#include "platform/lineprinter/Style.h"

namespace lineprinter {

struct Print {
    int line = 0;      // 1-based
    int column = 0;    // 1-based, in columns of the default pitch
    std::string text;  // UTF-8, after the printer's accent handling
    Style style = 0;   // as printed: an empty style already replaced by the default
};

struct Page {
    std::vector<Print> prints;  // in the order they were made
};

struct PageSettings {
    int lines = 66;    // page length in lines
    int columns = 80;  // page width in columns
    Pitch defaultPitch = Pitch::S10cpp;
    int linesPerInch = 6;
    std::uint8_t leftMargin = 0;  // blank columns before column 1, on every page
    std::uint8_t topMargin = 0;   // blank lines before line 1, on every page
};

struct Report {
    PageSettings settings;
    std::vector<Page> pages;
    std::vector<std::string> errors;  // refusals reported while printing
};

// Number of characters of a UTF-8 text: one column per character.
int columnsOf(const std::string& text);

}  // namespace lineprinter
