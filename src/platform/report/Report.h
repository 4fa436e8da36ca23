#pragma once
// A banded page report. The data pipeline's records are printed one detail
// band each, inside their groups; the page header and footer frame every
// page, the title opens the report and the summary closes it. Prepare lays the
// report out into a Document; the output routines send that document to a
// PDF file, to page images, to the preview or to the printer.
#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/Document.h"
#include "platform/report/Items.h"
#include "platform/report/RecordSource.h"

namespace report {

class Band {
public:
    std::string Name;   // a named band tells the document where it was printed
    double Height = 0;  // mm; a band without height or items is not printed
    bool Visible = true;
    // Runs before every printing of the band; may change its items or hide it.
    std::function<void()> BeforePrint;

    template <class T>
    T* Add(std::string name = {}) {
        auto item = std::make_unique<T>();
        item->Name = std::move(name);
        T* raw = item.get();
        Items.push_back(std::move(item));
        return raw;
    }
    Item* FindItem(const std::string& name) const;
    bool Used() const { return Height > 0 || !Items.empty(); }
    // Items are drawn in their order: the last one lies in front.
    void BringToFront(const Item* item);
    void SendToBack(const Item* item);

    std::vector<std::unique_ptr<Item>> Items;
};

// Records with the same value of BreakField, one after another, form a group.
class Group {
public:
    explicit Group(std::string breakField) : BreakField(std::move(breakField)) {}

    std::string BreakField;
    // Each group after the first starts on a new page.
    bool NewPage = false;
    // The group (header, records, footer) moves to the next page when it does
    // not fit on the rest of the current one and would fit on an empty page.
    bool KeepTogether = false;
    Band Header;
    Band Footer;
};

enum class Orientation { Portrait, Landscape };
enum class DeviceType { Screen, Printer, PDF };

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    std::string Name;

    // Paper in portrait (mm); Landscape turns it.
    double PaperWidth = 210;
    double PaperHeight = 297;
    report::Orientation PageOrientation = Orientation::Portrait;
    double MarginTop = 6.35, MarginBottom = 6.35, MarginLeft = 6.35, MarginRight = 6.35;

    RecordSource* DataPipeline = nullptr;  // not owned

    Band Title;
    Band PageHeader;
    Band Detail;
    Band Summary;
    Band PageFooter;

    // Bands printed once each, right after the title and before the records,
    // in the order added: the body of a form-like report without records.
    Band& AddSubDetail(const std::string& name = {});
    const std::vector<std::unique_ptr<Band>>& SubDetails() const { return subDetails_; }

    // Groups from the outermost in.
    Group& AddGroup(const std::string& breakField);
    std::vector<std::unique_ptr<Group>>& Groups() { return groups_; }

    // Runs once before the layout.
    std::function<void()> BeforePrint;

    // Output of Print.
    report::DeviceType Device = DeviceType::Screen;
    std::string TextFileName;     // the PDF file of DeviceType::PDF
    bool ShowPrintDialog = true;  // printer only
    std::string PrinterName;      // the printer that prints it; empty: the system's default

    double PageWidthMm() const;
    double PageHeightMm() const;
    // Width between the margins, where bands are laid out.
    double PrintableWidthMm() const { return PageWidthMm() - MarginLeft - MarginRight; }

    // Lays the report out (BeforePrint first).
    Document Prepare();
    // Prepares and sends to the device. Returns false when the user cancelled
    // the print dialog.
    bool Print();

    Item* FindItem(const std::string& name) const;

private:
    std::vector<const Band*> AllBands() const;

    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<std::unique_ptr<Band>> subDetails_;
};

// Output of a prepared document. The PDF file is replaced whole, or left as it
// was when it cannot be written (rtl::EFCreateError).
void WritePdf(const Document& doc, const std::string& path);
QImage PageImage(const Document& doc, int pageNo, double dpi = 96);

}  // namespace report
