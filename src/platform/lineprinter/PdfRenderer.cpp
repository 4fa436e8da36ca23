#include "platform/lineprinter/PdfRenderer.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>
#include <stdexcept>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SaveFile.h"

namespace lineprinter {

namespace {

constexpr int kResolution = 1200;               // dots per inch of the PDF's device
constexpr double kDevice = kResolution / 72.0;  // device units per point
constexpr double kBorder = 18.0;                // points of paper around the print area

struct Geometry {
    double cell;  // points per column of the default pitch
    double line;  // points per line
    int columns;  // columns laid out, margin included
    int lines;    // lines laid out, margin included
};

// Width of a print in columns of the default pitch.
double extentOf(const Print& p, const PageSettings& s) {
    return columnsOf(p.text) * charactersPerInch(s.defaultPitch) / charactersPerInch(pitchOf(p.style, s.defaultPitch));
}

Geometry geometryOf(const Report& r) {
    const PageSettings& s = r.settings;
    double widest = std::max(1, s.columns);
    int longest = std::max(1, s.lines);
    for (const Page& page : r.pages)
        for (const Print& p : page.prints) {
            widest = std::max(widest, p.column - 1 + extentOf(p, s));
            longest = std::max(longest, p.line);
        }
    Geometry g;
    g.cell = 72.0 / charactersPerInch(s.defaultPitch);
    g.line = 72.0 / std::max(1, s.linesPerInch);
    g.columns = s.leftMargin + static_cast<int>(widest + 0.999);
    g.lines = s.topMargin + longest;
    return g;
}

QFont fontFor(Style style, double pointSize) {
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(pointSize);
    f.setBold(style & (Bold | DoubleStrike));
    f.setItalic(style & Italic);
    f.setUnderline(style & Underline);
    return f;
}

void drawPrint(QPainter& painter, QPdfWriter& writer, const Print& p, const PageSettings& s, const Geometry& g) {
    const double advance = 72.0 / charactersPerInch(pitchOf(p.style, s.defaultPitch));  // points per character
    // Liberation Mono's advance is 0.6 em; wide pitches keep to the line height
    // and are stretched instead.
    const double size = std::min(advance / 0.6, g.line * 0.85);
    const QFont font = fontFor(p.style, size);
    const double natural = QFontMetricsF(font, &writer).horizontalAdvance(QLatin1Char('M'));
    const double stretch = natural > 0 ? advance * kDevice / natural : 1.0;

    const double x = kBorder + (s.leftMargin + p.column - 1) * g.cell;
    const double baseline = kBorder + (s.topMargin + p.line - 1) * g.line + g.line * 0.78;
    painter.save();
    painter.setFont(font);
    painter.translate(x * kDevice, baseline * kDevice);
    painter.scale(stretch, 1.0);
    painter.drawText(QPointF(0, 0), QString::fromStdString(p.text));
    painter.restore();
}

}  // namespace

std::string pdfBytes(const Report& report) {
    const Geometry g = geometryOf(report);
    const QSizeF paper(2 * kBorder + g.columns * g.cell, 2 * kBorder + g.lines * g.line);

    // The PDF writer reports no error of its device: it writes into memory.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(kResolution);
        writer.setCreator(QStringLiteral("vorla"));
        writer.setPageSize(QPageSize(paper, QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);

        QPainter painter;
        if (!painter.begin(&writer)) throw std::runtime_error("não foi possível gerar o PDF");
        painter.setPen(Qt::black);
        for (std::size_t i = 0; i < report.pages.size(); ++i) {
            if (i > 0) writer.newPage();
            for (const Print& p : report.pages[i].prints) drawPrint(painter, writer, p, report.settings, g);
        }
        if (!painter.end()) throw std::runtime_error("não foi possível gerar o PDF");
    }
    return pdf.data().toStdString();
}

void writePdf(const Report& report, const std::string& path) {
    const std::string bytes = pdfBytes(report);
    try {
        rtl::SaveBytesToFile(path, bytes);
    } catch (const rtl::Exception& e) {
        throw std::runtime_error(e.what());
    }
}

}  // namespace lineprinter
