/*
 * Renders a report as one string that shows each page twice: the list of its prints, then the page
 * laid out as rows of text. textDump takes the list from inPageOrder, which sorts a copy, while
 * composePage walks page.prints in its own order, because that order decides which print
 * overwrites another. Refused entries follow the pages when there are any.
 */
#include "platform/lineprinter/TextDump.h"

#include <QString>

#include <algorithm>
#include <cstdio>

namespace lineprinter {

namespace {

// The sort is stable, so prints sharing a line and column stay in the order in which they
// overwrite each other.
std::vector<Print> inPageOrder(const Page& page) {
    std::vector<Print> prints = page.prints;
    std::stable_sort(prints.begin(), prints.end(), [](const Print& a, const Print& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return prints;
}

const char* pitchName(Pitch p) {
    switch (p) {
    case Pitch::S05cpp: return "5";
    case Pitch::S10cpp: return "10";
    case Pitch::S12cpp: return "12";
    case Pitch::S17cpp: return "17";
    case Pitch::S20cpp: return "20";
    }
    return "?";
}

}  // namespace

std::vector<std::string> composePage(const Page& page) {
    std::vector<std::u32string> rows;
    for (const Print& p : page.prints) {
        // Lines count from 1. A print below that has no row here, though the list in textDump
        // still shows it.
        if (p.line < 1) continue;
        if (static_cast<int>(rows.size()) < p.line) rows.resize(p.line);
        std::u32string& row = rows[p.line - 1];
        const std::u32string text = QString::fromStdString(p.text).toStdU32String();
        const std::size_t start = static_cast<std::size_t>(p.column - 1);
        if (row.size() < start + text.size()) row.resize(start + text.size(), U' ');
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] != U' ') row[start + i] = text[i];
    }
    std::vector<std::string> out;
    out.reserve(rows.size());
    for (auto& row : rows) {
        while (!row.empty() && row.back() == U' ') row.pop_back();
        out.push_back(QString::fromStdU32String(row).toStdString());
    }
    return out;
}

std::string textDump(const Report& report) {
    const PageSettings& s = report.settings;
    std::string out;
    char buf[160];
    std::snprintf(buf, sizeof buf, "report: %zu page(s), %d lines x %d columns, %s cpi, margins left %d top %d\n",
                  report.pages.size(), s.lines, s.columns, pitchName(s.defaultPitch), s.leftMargin, s.topMargin);
    out += buf;
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        const Page& page = report.pages[i];
        std::snprintf(buf, sizeof buf, "\n== page %zu: prints (line column style text)\n", i + 1);
        out += buf;
        for (const Print& p : inPageOrder(page)) {
            std::snprintf(buf, sizeof buf, "%03d %03d %3u ", p.line, p.column, static_cast<unsigned>(p.style));
            out += buf;
            // Appended directly, since buf would cut a long text at its 160 bytes.
            out += p.text;
            out += '\n';
        }
        std::snprintf(buf, sizeof buf, "== page %zu: as text\n", i + 1);
        out += buf;
        const auto rows = composePage(page);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::snprintf(buf, sizeof buf, "%03zu|", r + 1);
            out += buf;
            out += rows[r];
            out += '\n';
        }
    }
    if (!report.errors.empty()) {
        out += "\n== refused\n";
        for (const auto& e : report.errors) out += e + '\n';
    }
    return out;
}

}  // namespace lineprinter
