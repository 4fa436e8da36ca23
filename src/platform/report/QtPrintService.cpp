/*
 * Prints and previews documents through Qt Print Support. Both paths set up a high-resolution
 * printer from the document and paint with the same routine, so they show the same pages. The
 * installer makes this service the default.
 */
#include "platform/report/QtPrintService.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/Renderer.h"

namespace report {
namespace {

void SetUp(QPrinter& printer, const Document& doc) {
    printer.setPageSize(QPageSize(QSizeF(doc.PageWidthMm, doc.PageHeightMm), QPageSize::Millimeter));
    // Zero margins and full-page mode put the origin at the paper's corner, from which the
    // document's positions are measured.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setFullPage(true);
    printer.setDocName(QString::fromStdString(doc.Title));
    if (!doc.PrinterName.empty()) printer.setPrinterName(QString::fromStdString(doc.PrinterName));
}

void PaintAll(QPrinter& printer, const Document& doc) {
    QPainter painter;
    if (!painter.begin(&printer)) return;
    for (int p = 1; p <= doc.PageCount(); ++p) {
        // The printer already starts on a page, so a call before page 1 would add a blank one.
        if (p > 1) printer.newPage();
        PaintPage(painter, doc, p, printer.resolution());
    }
    painter.end();
}

class QtPrintService final : public PrintService {
public:
    bool Print(const Document& doc, bool showDialog) override {
        QPrinter printer(QPrinter::HighResolution);
        SetUp(printer, doc);
        if (showDialog) {
            // The dialog edits this same printer, so the user's choices apply to the painting
            // below.
            QPrintDialog dialog(&printer);
            if (dialog.exec() != QDialog::Accepted) return false;
        }
        PaintAll(printer, doc);
        return true;
    }

    void Preview(const Document& doc) override {
        QPrinter printer(QPrinter::HighResolution);
        SetUp(printer, doc);
        QPrintPreviewDialog dialog(&printer);
        // The signal can come repeatedly, as when the user changes the page setup. Holding doc by
        // reference works because exec blocks until the window closes.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&doc](QPrinter* p) { PaintAll(*p, doc); });
        dialog.exec();
    }

    std::vector<std::string> Printers() override {
        std::vector<std::string> names;
        for (const QString& n : QPrinterInfo::availablePrinterNames()) names.push_back(n.toStdString());
        return names;
    }
};

}  // namespace

void InstallQtPrintService() {
    // Static, because the default service is kept as a bare pointer.
    static QtPrintService service;
    SetDefaultPrintService(&service);
}

}  // namespace report
