#pragma once
// The text dump of a report: for each page, one line per print in line and
// column order with its style, then the page composed as plain text. Tests
// compare it with golden files; a reviewer reads its diff.
#include <string>
#include <vector>

#include "platform/lineprinter/Report.h"

namespace lineprinter {

std::string textDump(const Report& report);

// One page composed as text: line i of the result is line i + 1 of the page,
// up to the last line that holds a print; trailing blanks are dropped. A later
// print overwrites the characters of an earlier one where they overlap, except
// with its blanks: the head passes over a character without striking it out,
// as the PDF draws it.
std::vector<std::string> composePage(const Page& page);

}  // namespace lineprinter
