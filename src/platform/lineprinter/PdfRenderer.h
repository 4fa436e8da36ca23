#pragma once
// Renders a report to PDF for people to look at: a monospaced font, one
// column per character of the default pitch, the page sized to the report's
// page settings, or wider and longer where prints run past them.
#include <string>

#include "platform/lineprinter/Report.h"

namespace lineprinter {

// The report as the bytes of a PDF document.
std::string pdfBytes(const Report& report);

// Writes the report to a PDF file, replaced whole (rtl::SaveFile), or left as
// it was when it cannot be written: std::runtime_error.
void writePdf(const Report& report, const std::string& path);

}  // namespace lineprinter
