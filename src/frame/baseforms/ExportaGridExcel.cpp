/*
 * Asks the user for a target file and writes the grid's sheet to it in the format its extension
 * names. An empty name from the selection step means the user gave up, and the export then ends
 * without a message.
 */
#include "frame/baseforms/ExportaGridExcel.h"

#include <QFileInfo>

#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Sheet.h"

namespace frame {

std::string SelecionaArquivoExportacao() {
    ui::FileDialogOptions o;
    o.title = "Exportar dados do grid";
    o.filter = "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS";
    o.defaultExt = "Null";
    const auto chosen = ui::Dialogs().SaveFile(o);
    if (!chosen || chosen->empty()) return {};
    // Any answer other than Yes counts as giving up; the file dialog is not opened again.
    if (QFileInfo::exists(QString::fromStdString(*chosen)) &&
        ui::MessageDlg("Arquivo já existe. Deseja substituí-lo?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
            ui::mrYes)
        return {};
    return *chosen;
}

void ExportaGridExcel(ui::Grid& Grid) {
    const std::string name = SelecionaArquivoExportacao();
    if (name.empty()) return;
    const QString suffix = QFileInfo(QString::fromStdString(name)).suffix();
    // Only the part after the last dot counts: "vendas.jan.xlsx" gives ".XLSX". A name without an
    // extension gives empty text and ends in the exception below, before the grid is read.
    const std::string ext = rtl::UpperCase(suffix.isEmpty() ? std::string() : "." + suffix.toStdString());
    if (ext == ".XLS") ui::WriteXls(name, Grid.ExportSheet());
    else if (ext == ".XLSX") ui::WriteXlsx(name, Grid.ExportSheet());
    else throw rtl::Exception("Extensão de arquivo não suportada!");
    ui::MessageDlg("Exportação do grid concluída.", ui::mtInformation, {ui::mbOK});
}

}  // namespace frame
