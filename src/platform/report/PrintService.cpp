/*
 * Holds two pointers to services owned elsewhere and chooses between them on each request, so a
 * change takes effect at the next call to Printer.
 */
#include "platform/report/PrintService.h"

#include "platform/rtl/Exceptions.h"

namespace report {

namespace {

PrintService* g_default = nullptr;
PrintService* g_service = nullptr;

}  // namespace

PrintService& Printer() {
    if (g_service) return *g_service;
    if (g_default) return *g_default;
    throw rtl::Exception("Nenhum serviço de impressão instalado");
}

void SetPrintService(PrintService* service) { g_service = service; }
void SetDefaultPrintService(PrintService* service) { g_default = service; }

}  // namespace report
