/*
 * Builds shell commands for the PDF and barcode tools, runs them through RunCommand and reads the
 * answer from their output or from the file they leave. Exit statuses are not looked at, so a
 * failure shows only as missing or different output. Paths pass through Quoted before they enter a
 * command.
 */
#include "support/PdfTools.h"

#include <cstdio>
#include <filesystem>
#include <regex>

namespace testsupport {
namespace {

// Inside single quotes the shell takes all but a single quote literally, so that one closes the
// quotes, is escaped and opens them again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& path) {
    std::string q = "'";
    for (char c : path) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

std::string PdfToText(const std::string& path) { return RunCommand("pdftotext -layout " + Quoted(path) + " - 2>&1"); }

int PdfPageCount(const std::string& path) {
    const std::string info = RunCommand("pdfinfo " + Quoted(path) + " 2>&1");
    std::smatch m;
    // Error text is merged into `info`; without a "Pages:" line the result is -1.
    if (std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)"))) return std::stoi(m[1]);
    return -1;
}

namespace {

std::filesystem::path PaginaPng(const std::string& pdf, int page, int dpi, const std::string& base) {
    const std::string n = std::to_string(page);
    RunCommand("pdftoppm -r " + std::to_string(dpi) + " -png -f " + n + " -l " + n + " " + Quoted(pdf) + " " +
               Quoted(base));
    // pdftoppm pads the page number to the width of the document's page count.
    for (const char* width : {"%d", "%02d"}) {
        // For page 3 the names tried are "-3.png" and then "-03.png".
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, width, page);
        const std::filesystem::path png = base + "-" + suffix + ".png";
        if (std::filesystem::exists(png)) return png;
    }
    return {};
}

}  // namespace

std::filesystem::path PdfPagePng(const std::string& pdf, int page) { return PaginaPng(pdf, page, 300, pdf + "-p"); }

// The resolution is part of the name, so drawings of one page at different resolutions do not
// overwrite each other.
std::filesystem::path PdfPagePng(const std::string& pdf, int page, int dpi) {
    return PaginaPng(pdf, page, dpi, pdf + "-" + std::to_string(dpi) + "dpi");
}

std::string ImageSymbols(const std::filesystem::path& image) {
    return RunCommand("zbarimg -q " + Quoted(image.string()) + " 2>/dev/null");
}

}  // namespace testsupport
