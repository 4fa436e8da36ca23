#pragma once
// Export of a list grid to a spreadsheet file chosen by the user: every
// record, the visible columns, with the columns' formats.
#include <string>

namespace ui {
class Grid;
}

namespace frame {

// Asks for the file; asks before overwriting. Empty when the user gave up.
std::string SelecionaArquivoExportacao();

// ".XLSX" in the open format, ".XLS" in the legacy one; any other extension
// raises "Extensão de arquivo não suportada!".
void ExportaGridExcel(ui::Grid& Grid);

}  // namespace frame
