#pragma once
// What a band holds: texts (fixed, from a field, from the run of the report,
// totals), memos that stretch their band, lines, rectangles and images.
// Positions are millimetres from the band's top-left corner at the page's
// left margin.
#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "platform/report/Document.h"
#include "platform/report/RecordSource.h"
#include "platform/rtl/DateTime.h"

namespace report {

class Group;

// What an item sees while its band is laid out.
struct LayoutContext {
    const RecordSource* Source = nullptr;
    int Row = -1;  // the record being printed, -1 without one
    rtl::TDateTime PrintDateTime = 0;

    rtl::Variant Value(const std::string& field) const;
};

class Item {
public:
    virtual ~Item() = default;

    std::string Name;
    double Left = 0, Top = 0, Width = 20, Height = 5;
    bool Visible = true;

    // Appends the item's operations (relative to the band's top) and returns
    // how much taller than Height the item came out (0 unless it stretches).
    virtual double Layout(const LayoutContext& ctx, std::vector<Op>& ops) const = 0;
};

// Text of a value: the display format when one is given (numbers with
// FormatFloat, dates with FormatDateTime), otherwise the value's own text.
std::string FormatValue(const rtl::Variant& value, const std::string& displayFormat);

class TextItem : public Item {
public:
    Font TextFont;
    Alignment Align = Alignment::Left;
    QColor Color;  // background filling the item's box; invalid: transparent

protected:
    void AddText(std::vector<Op>& ops, std::string text, Deferred kind = Deferred::None,
                 const std::string& format = {}) const;
};

class Label : public TextItem {
public:
    std::string Caption;
    double Layout(const LayoutContext& ctx, std::vector<Op>& ops) const override;
};

// A field of the current record.
class DBText : public TextItem {
public:
    std::string DataField;
    std::string DisplayFormat;
    // Replaces the text the field would show, when set.
    std::function<void(std::string& text)> OnGetText;
    double Layout(const LayoutContext& ctx, std::vector<Op>& ops) const override;
};

enum class SystemVar { PageNo, PageCount, PrintDateTime };

class SystemVariable : public TextItem {
public:
    SystemVar VarType = SystemVar::PageNo;
    std::string DisplayFormat;  // "dd/mm/yyyy hh:nn" for the date, "0" for numbers by default
    double Layout(const LayoutContext& ctx, std::vector<Op>& ops) const override;
};

enum class CalcKind { Sum, Count };

// A total over the records printed since its group began (the whole report
// when ResetGroup is null).
class DBCalc : public TextItem {
public:
    std::string DataField;
    CalcKind Kind = CalcKind::Sum;
    const Group* ResetGroup = nullptr;
    std::string DisplayFormat;
    double Layout(const LayoutContext& ctx, std::vector<Op>& ops) const override;

    double Total() const { return Kind == CalcKind::Count ? count_ : sum_; }
    void Reset() { sum_ = 0, count_ = 0; }
    void Accumulate(const LayoutContext& ctx);

private:
    double sum_ = 0;
    double count_ = 0;
};

// Text wrapped at the item's width; with Stretch the band grows to show every
// line, otherwise the lines that do not fit in Height are left out.
class Memo : public TextItem {
public:
    std::string Text;
    bool Stretch = true;
    double Layout(const LayoutContext& ctx, std::vector<Op>& ops) const override;

protected:
    double LayoutText(const std::string& text, std::vector<Op>& ops) const;
};

class DBMemo : public Memo {
public:
    std::string DataField;
    double Layout(const LayoutContext& ctx, std::vector<Op>& ops) const override;
};

// Lines of text broken at blanks to fit widthMm; a word longer than the width
// is broken between characters. Line ends in the text are kept.
std::vector<std::string> WrapText(const std::string& text, const Font& font, double widthMm);

enum class LinePosition { Top, Bottom, Left, Right };

class Line : public Item {
public:
    LinePosition Position = LinePosition::Top;
    double Weight = 0.75;  // points
    QColor Color = Qt::black;
    double Layout(const LayoutContext& ctx, std::vector<Op>& ops) const override;
};

class Shape : public Item {
public:
    double Weight = 0.75;
    QColor Pen = Qt::black;
    QColor Brush;  // invalid: not filled
    double Layout(const LayoutContext& ctx, std::vector<Op>& ops) const override;
};

class Image : public Item {
public:
    QImage Picture;
    bool KeepAspect = true;
    // Above 0, the picture is vertical bars, every row alike (a barcode): each
    // run of dark pixels of its first row is drawn as one black rectangle the
    // item's full height, each pixel BarModuleMm wide from the item's left
    // edge, instead of the picture being scaled into the item. Edges stay
    // sharp at any resolution; on a raster device the module is a whole
    // number of pixels, so narrow and wide bars keep their proportion.
    double BarModuleMm = 0;
    double Layout(const LayoutContext& ctx, std::vector<Op>& ops) const override;
};

}  // namespace report
