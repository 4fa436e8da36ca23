#pragma once
// Reading back the PDF files the module writes, through poppler's tools.
#include <filesystem>
#include <string>

namespace testsupport {

// Standard output of a shell command.
std::string RunCommand(const std::string& command);
// The text of a PDF in its physical layout ("pdftotext -layout"); pages are
// separated by a form feed.
std::string PdfToText(const std::string& path);
// The page count reported by pdfinfo, -1 when it cannot be read.
int PdfPageCount(const std::string& path);
// Page `page` of a PDF drawn at 300 dpi into a PNG next to it ("<pdf>-p-N.png"),
// fine enough for a scanner; empty when pdftoppm wrote none.
std::filesystem::path PdfPagePng(const std::string& pdf, int page);
// The same at `dpi` dots per inch, into "<pdf>-<dpi>dpi-N.png".
std::filesystem::path PdfPagePng(const std::string& pdf, int page, int dpi);
// What zbarimg reads on an image file, one "TYPE:data" line per symbol.
std::string ImageSymbols(const std::filesystem::path& image);

}  // namespace testsupport
