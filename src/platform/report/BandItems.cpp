/*
 * Creates items on a band and returns the band's pointer, so a caller can adjust what the
 * parameters don't cover. The text builders share one template for place, font and alignment and
 * then set their own content; the rule is filled in directly.
 */
#include "platform/report/BandItems.h"

namespace report {

namespace {

template <class T>
T* Text(Band& band, double left, double top, double width, double size, bool bold, Alignment align) {
    auto* t = band.Add<T>();
    // Points become millimetres, with 30% added for line spacing: size 8 gives 8 * 0.3528 * 1.3,
    // about 3.67 mm.
    t->Left = left, t->Top = top, t->Width = width, t->Height = size * kMmPerPoint * 1.3;
    t->TextFont.Size = size;
    t->TextFont.Bold = bold;
    t->Align = align;
    return t;
}

}  // namespace

Label* AddLabel(Band& band, const std::string& caption, double left, double top, double width, double size, bool bold,
                Alignment align) {
    auto* l = Text<Label>(band, left, top, width, size, bold, align);
    l->Caption = caption;
    return l;
}

DBText* AddDBText(Band& band, const std::string& field, double left, double top, double width, double size,
                  Alignment align, const std::string& format) {
    auto* t = Text<DBText>(band, left, top, width, size, false, align);
    t->DataField = field;
    t->DisplayFormat = format;
    return t;
}

DBCalc* AddDBCalc(Band& band, const std::string& field, const Group* resetGroup, double left, double top, double width,
                  double size, const std::string& format, bool bold) {
    auto* c = Text<DBCalc>(band, left, top, width, size, bold, Alignment::Right);
    c->DataField = field;
    // The item keeps this pointer without owning the group, so the group must stay in place while
    // the total uses it.
    c->ResetGroup = resetGroup;
    c->DisplayFormat = format;
    return c;
}

SystemVariable* AddSystemVariable(Band& band, SystemVar kind, double left, double top, double width, double size,
                                  const std::string& format, Alignment align) {
    auto* v = Text<SystemVariable>(band, left, top, width, size, false, align);
    v->VarType = kind;
    v->DisplayFormat = format;
    return v;
}

// Here top comes before left, the reverse of the text builders.
Line* AddLine(Band& band, double top, double left, double width, double weight) {
    auto* l = band.Add<Line>();
    l->Left = left, l->Top = top, l->Width = width, l->Height = 0;
    l->Weight = weight;
    return l;
}

}  // namespace report
