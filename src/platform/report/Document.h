#pragma once
// A prepared report: its pages, each a list of things to draw at positions in
// millimetres from the page's top-left corner. The same pages go to PDF, to
// page images, to the preview and to the printer.
#include <QColor>
#include <QImage>
#include <QRectF>

#include <string>
#include <variant>
#include <vector>

#include "platform/report/Font.h"

namespace report {

enum class Alignment { Left, Center, Right };

// Texts that only the finished document knows.
enum class Deferred { None, PageNo, PageCount };

struct TextOp {
    QRectF Rect;  // mm; the text starts at the top of it
    std::string Text;
    Font TextFont;
    Alignment Align = Alignment::Left;
    Deferred Kind = Deferred::None;
    std::string DisplayFormat;  // for a deferred number
};

struct LineOp {
    QPointF From, To;      // mm
    double Weight = 0.75;  // points
    QColor Color = Qt::black;
};

struct RectOp {
    QRectF Rect;           // mm
    double Weight = 0.75;  // points; 0 draws no border
    QColor Pen = Qt::black;
    QColor Brush;  // invalid: not filled
};

struct ImageOp {
    QRectF Rect;  // mm
    QImage Image;
    bool KeepAspect = true;
    double BarModuleMm = 0;  // above 0: drawn as bars (report::Image)
};

using Op = std::variant<TextOp, LineOp, RectOp, ImageOp>;

// Moves an operation down by dy millimetres.
void Shift(Op& op, double dy);
// Top and bottom of an operation, in mm.
double OpTop(const Op& op);
double OpBottom(const Op& op);

struct Page {
    std::vector<Op> Ops;
};

// Where a named band was printed: its page (1-based) and its top in mm.
struct BandPlacement {
    std::string Name;
    int PageNo = 0;
    double TopMm = 0;
};

struct Document {
    double PageWidthMm = 210;
    double PageHeightMm = 297;
    std::string Title;
    std::string PrinterName;  // empty: the system's default printer
    std::vector<Page> Pages;
    std::vector<BandPlacement> Bands;  // named bands, in print order

    int PageCount() const { return static_cast<int>(Pages.size()); }
    // The text a deferred operation shows on page pageNo (1-based).
    std::string TextOf(const TextOp& op, int pageNo) const;
    // Every text of a page, one line per text baseline band, left to right,
    // texts of one line separated by a blank: for tests and logs.
    std::string PageText(int pageNo) const;
    // The first placement of a named band, nullptr when it was not printed.
    const BandPlacement* FindBand(const std::string& name) const;
};

}  // namespace report
