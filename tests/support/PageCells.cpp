#include "support/PageCells.h"

#include <QString>

#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace testsupport {

namespace {

// A print as the findings name it: its text, the start of a long one, and its place.
std::string Quoted(const lineprinter::Print& p) {
    constexpr qsizetype kShown = 40;
    const QString text = QString::fromStdString(p.text);
    std::ostringstream out;
    out << '"' << (text.size() > kShown ? (text.left(kShown) + "...").toStdString() : p.text) << "\" (" << p.line << ','
        << p.column << ')';
    return out.str();
}

}  // namespace

std::string SharedCells(const lineprinter::Report& report) {
    std::ostringstream out;
    const int width = report.settings.columns;
    for (std::size_t n = 0; n < report.pages.size(); ++n) {
        const auto& prints = report.pages[n].prints;
        std::map<std::pair<int, int>, std::size_t> struck;   // (line, column) -> the print whose character is there
        std::set<std::pair<std::size_t, std::size_t>> told;  // pairs of prints already named
        for (std::size_t i = 0; i < prints.size(); ++i) {
            const auto& p = prints[i];
            const std::u32string text = QString::fromStdString(p.text).toStdU32String();
            int last = 0;  // column of the last character struck
            for (std::size_t k = 0; k < text.size(); ++k) {
                if (text[k] == U' ') continue;
                const int column = p.column + static_cast<int>(k);
                last = column;
                const auto [at, free] = struck.emplace(std::pair{p.line, column}, i);
                if (free || !told.emplace(at->second, i).second) continue;
                out << "page " << n + 1 << " line " << p.line << " column " << column << ": " << Quoted(p) << " over "
                    << Quoted(prints[at->second]) << '\n';
            }
            if (last > width)
                out << "page " << n + 1 << " line " << p.line << ": " << Quoted(p) << " reaches column " << last
                    << ", past the page's " << width << '\n';
        }
    }
    return out.str();
}

}  // namespace testsupport
