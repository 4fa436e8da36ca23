#pragma once
// Short builders for the items that reports place by hand on their bands:
// a fixed text, a field of the record, a total and a rule.
#include <string>

#include "platform/report/Report.h"

namespace report {

// A text one line high for its size.
Label* AddLabel(Band& band, const std::string& caption, double left, double top, double width, double size = 8,
                bool bold = false, Alignment align = Alignment::Left);
DBText* AddDBText(Band& band, const std::string& field, double left, double top, double width, double size = 8,
                  Alignment align = Alignment::Left, const std::string& format = {});
// The sum of a field since the group began (the whole report without one).
DBCalc* AddDBCalc(Band& band, const std::string& field, const Group* resetGroup, double left, double top, double width,
                  double size, const std::string& format, bool bold = false);
// The page number or the printing date and time.
SystemVariable* AddSystemVariable(Band& band, SystemVar kind, double left, double top, double width, double size,
                                  const std::string& format = {}, Alignment align = Alignment::Left);
// A horizontal rule.
Line* AddLine(Band& band, double top, double left, double width, double weight = 0.75);

}  // namespace report
