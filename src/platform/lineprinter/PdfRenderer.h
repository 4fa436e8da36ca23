#pragma once
// Renders a report to PDF for people to look at: a monospaced font, one
// column per character of the default pitch, the page sized to the report's
// page settings, or wider and longer where prints run past them.
#include "platform/lineprinter/Report.h"

#include <string>

namespace lineprinter {

// Writes the report to a PDF file; throws std::runtime_error when the file
// cannot be written.
void writePdf(const Report& report, const std::string& path);

}  // namespace lineprinter
