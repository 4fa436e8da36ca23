/*
 * Finds an export's row in the page table and writes its lines and columns into the printer the
 * row names; without a row the printers keep their sizes.
 */
#include "host/PageSizes.h"

#include "platform/lineprinter/LinePrinter.h"

namespace host {

const ExportPageSize* FindExportPageSize(std::string_view exportName) {
    for (const auto& row : kExportPageSizes)
        if (exportName == row.exportName) return &row;
    return nullptr;
}

void SizePage(std::string_view exportName, lineprinter::LinePrinter& first, lineprinter::LinePrinter* second) {
    const ExportPageSize* row = FindExportPageSize(exportName);
    if (!row) return;
    lineprinter::LinePrinter* printer = row->printer == 2 ? second : &first;
    // A row for the second printer does nothing on a form that has one.
    if (!printer) return;
    printer->TamanhoQteLinhas = row->lines;
    printer->TamanhoQteColunas = row->columns;
}

}  // namespace host
