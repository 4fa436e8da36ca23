#pragma once
// The cells of a printed page: a line-and-column printer strikes one
// character per column, so two prints that put a character in the same cell
// of a page print one over the other, and a character past the page's last
// column is lost. A blank strikes nothing: it may lie over another print.
#include <string>

#include "platform/lineprinter/Report.h"

namespace testsupport {

// Every pair of prints of a page that share a cell, and every print whose
// last character lies past the page's width, one line each; empty when the
// pages have none.
std::string SharedCells(const lineprinter::Report& report);

}  // namespace testsupport
