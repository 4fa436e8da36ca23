#pragma once
// Preview and printing of prepared reports behind a small service, so that
// tests record what would have been printed and never open a printer. The
// service has no window of its own: Qt Print Support's dialogs live in the
// print service library (report::InstallQtPrintService), which the module's
// start-up installs, so that reports can be laid out below the screens.
#include <string>
#include <vector>

#include "platform/report/Document.h"

namespace report {

class PrintService {
public:
    virtual ~PrintService() = default;
    // Prints every page on the document's printer (the system's default when
    // it names none); with showDialog the user chooses the printer first.
    // False when the user cancelled.
    virtual bool Print(const Document& doc, bool showDialog) = 0;
    // Shows the pages in a modal preview window from which the user may print.
    virtual void Preview(const Document& doc) = 0;
    // Names of the installed printers, in the system's order.
    virtual std::vector<std::string> Printers() = 0;
};

// The service in use: the one a test installed, else the default. Without
// either it raises rtl::Exception: nothing could print or show the pages.
PrintService& Printer();
// Installs a service (not owned) over the default; nullptr puts the default back.
void SetPrintService(PrintService* service);
// The default service (not owned): Qt Print Support, installed by the module's start-up.
void SetDefaultPrintService(PrintService* service);

}  // namespace report
