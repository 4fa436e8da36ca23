#pragma once
// Fonts of the reports. Reports name the fonts of the desktop they were
// designed on ("Arial", "Courier New", "Times New Roman"); they are drawn with
// the metric-compatible Liberation faces, loaded from their files so that
// measuring and drawing do not depend on what the machine's font
// configuration picks.
#include <QColor>
#include <QFont>

#include <string>

namespace report {

constexpr double kMmPerPoint = 25.4 / 72.0;

struct Font {
    std::string Name = "Arial";
    double Size = 10;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
};

// Loads the Liberation faces once; raises rtl::Exception when none of them
// can be loaded (the PDF would otherwise carry whatever face was at hand).
void LoadReportFonts();

// The family that draws a font name.
QString FamilyFor(const std::string& name);

// A QFont for drawing on a device (point size resolved by the device).
QFont ToQFont(const Font& font);

// Measurements in millimetres, independent of any device.
double TextWidthMm(const Font& font, const std::string& text);
double LineHeightMm(const Font& font);

}  // namespace report
