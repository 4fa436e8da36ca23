#include "platform/report/Renderer.h"

#include <QBuffer>
#include <QPageSize>
#include <QPaintEngine>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SaveFile.h"

namespace report {
namespace {

constexpr int kPdfResolution = 1200;

// The bars of a barcode picture: each run of dark pixels of its first row
// as a black rectangle over the whole target height, `moduleMm` per pixel.
// On a raster device the module is rounded to whole pixels (at least one)
// and drawn without anti-aliasing, so that every narrow bar gets the same
// width and every wide bar three times it; on a vector device (PDF, printer)
// the rectangles are exact.
void DrawBars(QPainter& painter, const QRectF& target, const QImage& image, double moduleMm, double k) {
    if (image.isNull()) return;
    const QImage row = image.copy(0, 0, image.width(), 1).convertToFormat(QImage::Format_ARGB32);
    const auto* px = reinterpret_cast<const QRgb*>(row.constScanLine(0));
    const auto dark = [&](int x) { return qAlpha(px[x]) >= 128 && qGray(px[x]) < 128; };
    double module = moduleMm * k;
    const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    if (raster) module = std::max(1.0, std::round(module));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int x = 0; x < row.width();) {
        if (!dark(x)) {
            ++x;
            continue;
        }
        int end = x;
        while (end < row.width() && dark(end)) ++end;
        painter.drawRect(QRectF(target.left() + x * module, target.top(), (end - x) * module, target.height()));
        x = end;
    }
    painter.restore();
}

}  // namespace

void PaintPage(QPainter& painter, const Document& doc, int pageNo, double dpi) {
    if (pageNo < 1 || pageNo > doc.PageCount()) return;
    const double k = dpi / 25.4;  // device pixels per mm
    auto px = [k](const QRectF& r) { return QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Op& op : doc.Pages[static_cast<std::size_t>(pageNo - 1)].Ops) {
        if (const auto* t = std::get_if<TextOp>(&op)) {
            const std::string text = doc.TextOf(*t, pageNo);
            if (text.empty()) continue;
            painter.setFont(ToQFont(t->TextFont));
            painter.setPen(t->TextFont.Color);
            int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
            flags |= t->Align == Alignment::Right    ? Qt::AlignRight
                     : t->Align == Alignment::Center ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
            painter.drawText(px(t->Rect), flags, QString::fromStdString(text));
        } else if (const auto* l = std::get_if<LineOp>(&op)) {
            QPen pen(l->Color, std::max(1.0, l->Weight * dpi / 72.0));
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(l->From.x() * k, l->From.y() * k), QPointF(l->To.x() * k, l->To.y() * k));
        } else if (const auto* r = std::get_if<RectOp>(&op)) {
            if (r->Weight > 0) {
                painter.setPen(QPen(r->Pen, std::max(1.0, r->Weight * dpi / 72.0)));
            } else {
                painter.setPen(Qt::NoPen);
            }
            painter.setBrush(r->Brush.isValid() ? QBrush(r->Brush) : QBrush(Qt::NoBrush));
            painter.drawRect(px(r->Rect));
            painter.setBrush(Qt::NoBrush);
        } else if (const auto* i = std::get_if<ImageOp>(&op)) {
            QRectF target = px(i->Rect);
            if (i->KeepAspect && !i->Image.isNull()) {
                QSizeF s = QSizeF(i->Image.size()).scaled(target.size(), Qt::KeepAspectRatio);
                target.setSize(s);
            }
            if (i->BarModuleMm > 0) {
                DrawBars(painter, px(i->Rect), i->Image, i->BarModuleMm, k);
            } else {
                painter.drawImage(target, i->Image);
            }
        }
    }
    painter.restore();
}

void WritePdf(const Document& doc, const std::string& path) {
    LoadReportFonts();
    // The PDF writer reports no error of its device, so it writes into memory
    // and the file gets the whole document, every write checked, or nothing.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(kPdfResolution);
        writer.setPageSize(QPageSize(QSizeF(doc.PageWidthMm, doc.PageHeightMm), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setTitle(QString::fromStdString(doc.Title));
        writer.setCreator(QStringLiteral("vorla"));
        QPainter painter;
        if (!painter.begin(&writer)) throw rtl::EFCreateError("Não foi possível gerar o PDF " + path);
        // An empty report still gives one blank page.
        const int pages = std::max(1, doc.PageCount());
        for (int p = 1; p <= pages; ++p) {
            if (p > 1) writer.newPage();
            PaintPage(painter, doc, p, kPdfResolution);
        }
        if (!painter.end()) throw rtl::EFCreateError("Não foi possível gerar o PDF " + path);
    }
    const QByteArray& bytes = pdf.data();
    rtl::SaveBytesToFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QImage PageImage(const Document& doc, int pageNo, double dpi) {
    const double k = dpi / 25.4;
    QImage image(static_cast<int>(std::ceil(doc.PageWidthMm * k)), static_cast<int>(std::ceil(doc.PageHeightMm * k)),
                 QImage::Format_RGB32);
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, doc, pageNo, dpi);
    painter.end();
    return image;
}

}  // namespace report
