#pragma once
// Reading back the PDF files the module writes, through poppler's tools.
#include <string>

namespace testsupport {

// Standard output of a shell command.
std::string RunCommand(const std::string& command);
// The text of a PDF in its physical layout ("pdftotext -layout"); pages are
// separated by a form feed.
std::string PdfToText(const std::string& path);
// The page count reported by pdfinfo, -1 when it cannot be read.
int PdfPageCount(const std::string& path);

}  // namespace testsupport
