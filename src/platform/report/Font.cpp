/*
 * Turns report font names into Liberation fonts and measures text with them. Drawing and measuring
 * both go through ToQFont, which loads the faces first, so callers need no separate loading step.
 * Measurements are taken at a large pixel size and scaled back to millimetres.
 */
#include "platform/report/Font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <mutex>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace report {
namespace {

const char* const kFontFolder = "/usr/share/fonts/truetype/liberation/";
const char* const kFaces[] = {
    "LiberationSans-Regular.ttf",    "LiberationSans-Bold.ttf",    "LiberationSans-Italic.ttf",
    "LiberationSans-BoldItalic.ttf", "LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf",
    "LiberationSerif-Regular.ttf",   "LiberationSerif-Bold.ttf",
};

// Fonts are measured at this many pixels per point: large enough that hinting
// and integer pixel sizes do not move a line break.
constexpr int kPixelsPerPoint = 50;

QFont MeasureFont(const Font& font) {
    QFont f = ToQFont(font);
    // Replaces the point size set by ToQFont: 10 points become 500 pixels. At least 1, since Qt
    // rejects a pixel size of zero or less.
    f.setPixelSize(std::max(1, static_cast<int>(font.Size * kPixelsPerPoint + 0.5)));
    return f;
}

}  // namespace

void LoadReportFonts() {
    static std::once_flag once;
    static bool loaded = false;
    // Later calls only read the flag, so a failed load is not retried and throws again each time.
    // One loaded face is enough to pass.
    std::call_once(once, [] {
        for (const char* face : kFaces)
            if (QFontDatabase::addApplicationFont(QString::fromUtf8(kFontFolder) + QString::fromUtf8(face)) >= 0)
                loaded = true;
    });
    if (!loaded) throw rtl::Exception(std::string("Fontes Liberation não encontradas em ") + kFontFolder);
}

QString FamilyFor(const std::string& name) {
    const std::string n = rtl::UpperCase(rtl::Trim(name));
    if (n == "COURIER NEW" || n == "COURIER" || n == "LUCIDA CONSOLE") return QStringLiteral("Liberation Mono");
    if (n == "TIMES NEW ROMAN" || n == "TIMES") return QStringLiteral("Liberation Serif");
    return QStringLiteral("Liberation Sans");
}

QFont ToQFont(const Font& font) {
    LoadReportFonts();
    QFont f(FamilyFor(font.Name));
    f.setPointSizeF(font.Size);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    // Without hinting or kerning, advances grow evenly with size, so widths measured large still
    // hold at the drawn size.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

double TextWidthMm(const Font& font, const std::string& text) {
    const QFontMetricsF m(MeasureFont(font));
    // An advance of 500 pixels is 10 points, or about 3.53 mm.
    return m.horizontalAdvance(QString::fromStdString(text)) / kPixelsPerPoint * kMmPerPoint;
}

double LineHeightMm(const Font& font) {
    const QFontMetricsF m(MeasureFont(font));
    return m.lineSpacing() / kPixelsPerPoint * kMmPerPoint;
}

}  // namespace report
