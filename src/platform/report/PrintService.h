#pragma once
// Preview and printing of prepared reports behind a small service, so that
// tests record what would have been printed and never open a printer.
#include "platform/report/Document.h"

namespace report {

class PrintService {
public:
    virtual ~PrintService() = default;
    // Prints every page; with showDialog the user chooses the printer first.
    // False when the user cancelled.
    virtual bool Print(const Document& doc, bool showDialog) = 0;
    // Shows the pages in a modal preview window from which the user may print.
    virtual void Preview(const Document& doc) = 0;
};

// The service in use: Qt Print Support unless a test installed its own.
PrintService& Printer();
// Installs a service (not owned); nullptr puts the Qt one back.
void SetPrintService(PrintService* service);

}  // namespace report
