/*
 * Turns the items of a band into drawing operations placed relative to the band's top. Each Layout
 * appends to the caller's list and returns the extra height the item needs, which only a
 * stretching memo makes more than zero. Field values come through the layout context, and totals
 * are gathered separately, record by record, before they are laid out. Memos wrap their text by
 * measured width, one operation per line.
 */
#include "platform/report/Items.h"

#include <algorithm>

#include "platform/rtl/Format.h"

namespace report {

rtl::Variant LayoutContext::Value(const std::string& field) const {
    // Without a source, a record or a field name the source is not asked, and a default Variant
    // comes back.
    if (!Source || Row < 0 || field.empty()) return {};
    return Source->Value(Row, field);
}

std::string FormatValue(const rtl::Variant& value, const std::string& displayFormat) {
    // Tested before the format, so a null number prints as blank and not as a formatted zero.
    if (value.IsNull()) return {};
    if (displayFormat.empty()) return value.AsString();
    // The format applies to numbers and dates; values of other types ignore it and print as their
    // own text.
    switch (value.Type()) {
    case rtl::VarType::Integer:
    case rtl::VarType::Float:
    case rtl::VarType::Currency: return rtl::FormatFloat(displayFormat, value.AsFloat());
    case rtl::VarType::Date: return rtl::FormatDateTime(displayFormat, value.AsDateTime());
    default: return value.AsString();
    }
}

void TextItem::AddText(std::vector<Op>& ops, std::string text, Deferred kind, const std::string& format) const {
    // The background goes into the list ahead of the text, so that drawing in list order puts the
    // text on top. Its zero weight leaves out the border.
    if (Color.isValid()) {
        RectOp back;
        back.Rect = QRectF(Left, Top, Width, Height);
        back.Weight = 0;
        back.Brush = Color;
        ops.push_back(back);
    }
    TextOp t;
    t.Rect = QRectF(Left, Top, Width, Height);
    t.Text = std::move(text);
    t.TextFont = TextFont;
    t.Align = Align;
    t.Kind = kind;
    t.DisplayFormat = format;
    ops.push_back(std::move(t));
}

double Label::Layout(const LayoutContext&, std::vector<Op>& ops) const {
    AddText(ops, Caption);
    return 0;
}

double DBText::Layout(const LayoutContext& ctx, std::vector<Op>& ops) const {
    std::string text = FormatValue(ctx.Value(DataField), DisplayFormat);
    // Runs after formatting, and also for a null field, where it receives an empty string it may
    // fill.
    if (OnGetText) OnGetText(text);
    AddText(ops, std::move(text));
    return 0;
}

double SystemVariable::Layout(const LayoutContext& ctx, std::vector<Op>& ops) const {
    switch (VarType) {
    // Page numbers are not settled during layout, so the operation carries only the kind and
    // format, and Document::TextOf makes the text later.
    case SystemVar::PageNo: AddText(ops, {}, Deferred::PageNo, DisplayFormat); break;
    case SystemVar::PageCount: AddText(ops, {}, Deferred::PageCount, DisplayFormat); break;
    case SystemVar::PrintDateTime:
        AddText(ops,
                rtl::FormatDateTime(DisplayFormat.empty() ? "dd/mm/yyyy hh:nn" : DisplayFormat, ctx.PrintDateTime));
        break;
    }
    return 0;
}

// For field values 2, null and 3 the sum is 5 and the count is 2; a count without a field gives 3.
// Call it once per record, or the record is added twice.
void DBCalc::Accumulate(const LayoutContext& ctx) {
    const rtl::Variant v = ctx.Value(DataField);
    if (Kind == CalcKind::Count) {
        // Without a field every record counts; with one, records where it is set.
        if (DataField.empty() || !v.IsNull()) count_ += 1;
        return;
    }
    if (!v.IsNull()) sum_ += v.AsFloat();
}

double DBCalc::Layout(const LayoutContext&, std::vector<Op>& ops) const {
    // Prints the total gathered so far and leaves it unchanged, so the records must be accumulated
    // before this and the reset must come after it.
    AddText(ops, rtl::FormatFloat(DisplayFormat.empty() ? "0.##" : DisplayFormat, Total()));
    return 0;
}

std::vector<std::string> WrapText(const std::string& text, const Font& font, double widthMm) {
    std::vector<std::string> lines;
    std::string normalized;
    normalized.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both "\r\n" and a lone "\r" become one "\n", so the loop below has a single line end to
        // look for.
        if (text[i] == '\r') {
            normalized += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            normalized += text[i];
        }
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = normalized.find('\n', start);
        const std::string para = normalized.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Words with the blanks that precede them, so that a line keeps its
        // inner spacing as typed.
        std::string line;
        std::size_t p = 0;
        while (p < para.size()) {
            std::size_t q = p;
            while (q < para.size() && para[q] == ' ') ++q;
            std::size_t e = q;
            while (e < para.size() && para[e] != ' ') ++e;
            const std::string spaces = para.substr(p, q - p);
            const std::string word = para.substr(q, e - q);
            if (line.empty()) {
                line = (p == 0 ? spaces : std::string()) + word;  // indentation of the paragraph stays
            } else if (TextWidthMm(font, line + spaces + word) <= widthMm) {
                line += spaces + word;
            } else {
                // The blanks at the break are dropped. In a fixed-width font with room for 7
                // characters, "one two three" gives "one two" and "three".
                lines.push_back(line);
                line = word;
            }
            // A word wider than the line on its own is cut between characters
            // (whole UTF-8 sequences).
            while (TextWidthMm(font, line) > widthMm && rtl::Utf8Length(line) > 1) {
                // Here cut is the end of the characters tried so far and fit the end of those that
                // fitted. Bytes of the form 10xxxxxx continue a character, so they move with it.
                // With room for 4 equal characters, a word of 10 is split into 4, 4 and 2.
                std::size_t cut = 0, fit = 0;
                while (cut < line.size()) {
                    std::size_t next = cut + 1;
                    while (next < line.size() && (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80) ++next;
                    if (TextWidthMm(font, line.substr(0, next)) > widthMm) break;
                    fit = next;
                    cut = next;
                }
                // Taking nothing would leave the line as it was and the loop would never end.
                if (fit == 0) {  // not even one character fits: keep one per line
                    fit = 1;
                    while (fit < line.size() && (static_cast<unsigned char>(line[fit]) & 0xC0) == 0x80) ++fit;
                }
                lines.push_back(line.substr(0, fit));
                line = line.substr(fit);
            }
            p = e;
        }
        // Pushed even when empty, so "a\n\nb" keeps its blank line and an empty text still gives
        // one line.
        lines.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // A final line end does not open an empty line of its own.
    if (lines.size() > 1 && lines.back().empty() && !normalized.empty() && normalized.back() == '\n') lines.pop_back();
    // After that removal "a\n" gives one line and "a\n\n" gives two, the second empty.
    return lines;
}

double Memo::LayoutText(const std::string& text, std::vector<Op>& ops) const {
    const double lineHeight = LineHeightMm(TextFont);
    const std::vector<std::string> lines = WrapText(text, TextFont, Width);
    double y = Top;
    for (const std::string& l : lines) {
        // The 0.01 mm absorbs rounding, so three lines of 4 mm still fit a height of 12.
        if (!Stretch && y + lineHeight > Top + Height + 0.01) break;
        TextOp t;
        t.Rect = QRectF(Left, y, Width, lineHeight);
        t.Text = l;
        t.TextFont = TextFont;
        t.Align = Align;
        ops.push_back(std::move(t));
        y += lineHeight;
    }
    // Five lines of 4 mm in an item 5 mm high return 15. Text shorter than the item returns 0, so
    // the band never shrinks.
    return Stretch ? std::max(0.0, (y - Top) - Height) : 0;
}

double Memo::Layout(const LayoutContext&, std::vector<Op>& ops) const { return LayoutText(Text, ops); }

double DBMemo::Layout(const LayoutContext& ctx, std::vector<Op>& ops) const {
    return LayoutText(ctx.Value(DataField).AsString(), ops);
}

double Line::Layout(const LayoutContext&, std::vector<Op>& ops) const {
    LineOp l;
    l.Weight = Weight;
    l.Color = Color;
    // Position picks one edge of the item's box. With Left 10, Top 2, Width 40 and Height 6,
    // Bottom runs from (10, 8) to (50, 8).
    switch (Position) {
    case LinePosition::Top: l.From = {Left, Top}, l.To = {Left + Width, Top}; break;
    case LinePosition::Bottom: l.From = {Left, Top + Height}, l.To = {Left + Width, Top + Height}; break;
    case LinePosition::Left: l.From = {Left, Top}, l.To = {Left, Top + Height}; break;
    case LinePosition::Right: l.From = {Left + Width, Top}, l.To = {Left + Width, Top + Height}; break;
    }
    ops.push_back(l);
    return 0;
}

double Shape::Layout(const LayoutContext&, std::vector<Op>& ops) const {
    RectOp r;
    r.Rect = QRectF(Left, Top, Width, Height);
    r.Weight = Weight;
    r.Pen = Pen;
    r.Brush = Brush;
    ops.push_back(r);
    return 0;
}

double Image::Layout(const LayoutContext&, std::vector<Op>& ops) const {
    // An item without a picture adds no operation.
    if (Picture.isNull()) return 0;
    ImageOp i;
    i.Rect = QRectF(Left, Top, Width, Height);
    i.Image = Picture;
    i.KeepAspect = KeepAspect;
    i.BarModuleMm = BarModuleMm;
    ops.push_back(std::move(i));
    return 0;
}

}  // namespace report
