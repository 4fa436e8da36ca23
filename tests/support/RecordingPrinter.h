#pragma once
// A print service that keeps the documents it was asked to print or preview
// instead of reaching a printer or opening a window.
#include <string>
#include <vector>

#include "platform/report/PrintService.h"

namespace testsupport {

class RecordingPrinter final : public report::PrintService {
public:
    explicit RecordingPrinter(bool accept = true) : accept(accept) { report::SetPrintService(this); }
    ~RecordingPrinter() override { report::SetPrintService(nullptr); }
    RecordingPrinter(const RecordingPrinter&) = delete;
    RecordingPrinter& operator=(const RecordingPrinter&) = delete;

    bool Print(const report::Document& doc, bool showDialog) override {
        dialogShown.push_back(showDialog);
        if (!accept) return false;
        printed.push_back(doc);
        return true;
    }
    void Preview(const report::Document& doc) override { previewed.push_back(doc); }
    std::vector<std::string> Printers() override { return printers; }

    bool accept;                        // the answer of the print dialog
    std::vector<std::string> printers;  // the installed printers it reports
    std::vector<bool> dialogShown;
    std::vector<report::Document> printed;
    std::vector<report::Document> previewed;
};

}  // namespace testsupport
