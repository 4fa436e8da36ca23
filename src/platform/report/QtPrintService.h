#pragma once
// The print service on Qt Print Support: the system's printers, print dialog
// and preview window.
#include "platform/report/PrintService.h"

namespace report {

// Makes Qt Print Support the default print service (a service a test
// installs still comes first).
void InstallQtPrintService();

}  // namespace report
