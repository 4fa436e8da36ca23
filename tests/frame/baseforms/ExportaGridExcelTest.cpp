// Grid export: both formats read back with xlrd cell by cell, the overwrite
// question, cancelling and an unsupported extension.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "frame/baseforms/ExportaGridExcel.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Grid.h"
#include "support/MemoryGridSource.h"
#include "support/ScriptedServices.h"
#include "support/SheetReader.h"

namespace {

using testsupport::ScriptedDialogs;

// Exports a small grid through the scripted save dialog and judges the result by reading the file
// back. The fixture supplies two in-memory records and six columns, and kExpectedCells holds what
// both formats have to contain. Dialogs are scripted before each export in the order they appear:
// the save dialog, the overwrite question when the file exists, then the closing message.
// Cancelled and refused exports script the save dialog alone.
const char* kDone = "Exportação do grid concluída.";
const char* kExists = "Arquivo já existe. Deseja substituí-lo?";

struct Fixture {
    Fixture() : grid(nullptr, "grdRomaneio") {
        t.fields = {"SITUACAO_APROVACAO", "SEQUENCIAL_ROMANEIO", "DATA", "RAZAO_SOCIAL", "VALOR_FRETE", "SELECIONADO"};
        // SITUACAO_APROVACAO and RAZAO_SOCIAL have no kind here; their cells are expected back as
        // text.
        t.kinds = {{"SEQUENCIAL_ROMANEIO", ui::FieldKind::Number},
                   {"DATA", ui::FieldKind::Date},
                   {"VALOR_FRETE", ui::FieldKind::Number},
                   {"SELECIONADO", ui::FieldKind::Number}};
        t.formats = {{"VALOR_FRETE", "##,###,##0.00"}, {"DATA", "dd/mm/yyyy"}};
        // The two records cover both check box states and, with the empty Variant in the second
        // VALOR_FRETE, a null number.
        t.rows = {
            {"S", 1001, rtl::Variant::FromDate(46000), "Transportes São João", 1234.5, 0},
            {"N", 1002, rtl::Variant::FromDate(46001), "Beta & Filhos", rtl::Variant(), 1},
        };
        // The export writes words for the stored check box values: "S" comes back as "Sim" and "N"
        // as "Não".
        grid.AddColumn({.Name = "a",
                        .Caption = "Aprovado",
                        .FieldName = "SITUACAO_APROVACAO",
                        .CheckBox = true,
                        .ValueChecked = "S",
                        .ValueUnchecked = "N"});
        grid.AddColumn({.Name = "r", .Caption = "Romaneio", .FieldName = "SEQUENCIAL_ROMANEIO"});
        grid.AddColumn({.Name = "d", .Caption = "Data", .FieldName = "DATA"});
        grid.AddColumn({.Name = "s", .Caption = "Razão Social", .FieldName = "RAZAO_SOCIAL"});
        grid.AddColumn({.Name = "v", .Caption = "Valor Frete", .FieldName = "VALOR_FRETE"});
        // Hidden, so it takes no place in the exported sheet: five of the six columns remain.
        grid.AddColumn(
            {.Name = "e", .Caption = "Enviar", .FieldName = "SELECIONADO", .Visible = false, .CheckBox = true});
        grid.SetSource(&t);
    }
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    // Members are destroyed in reverse order, so the grid goes before the source it points to, and
    // the temporary directory goes last, with the exported files in it.
    QTemporaryDir dir;
    testsupport::MemoryGridSource t;
    ui::Grid grid;
};

// Each entry is row, column, type and value, with the captions in row 0. Numbers and dates come
// back as typed values, 1234.5 and 46000.0, not as text made with the display formats. There is no
// entry for row 2, column 4: a null value leaves no cell.
const std::vector<nlohmann::json> kExpectedCells = {
    // clang-format off
    {0, 0, "text", "Aprovado"}, {0, 1, "text", "Romaneio"}, {0, 2, "text", "Data"},
    {0, 3, "text", "Razão Social"}, {0, 4, "text", "Valor Frete"},
    {1, 0, "text", "Sim"}, {1, 1, "number", 1001.0}, {1, 2, "date", 46000.0},
    {1, 3, "text", "Transportes São João"}, {1, 4, "number", 1234.5},
    {2, 0, "text", "Não"}, {2, 1, "number", 1002.0}, {2, 2, "date", 46001.0}, {2, 3, "text", "Beta & Filhos"},
    // clang-format on
};

TEST(ExportaGridExcel, BothFormatsHoldEveryRecordOfTheVisibleColumns) {
    Fixture fx;
    // The upper-case .XLS requires the extension to be recognised whatever its case.
    for (const char* name : {"romaneios.xlsx", "romaneios.XLS"}) {
        ScriptedDialogs dialogs;
        dialogs.ExpectSave(fx.Path(name), "Exportar dados do grid");
        dialogs.ExpectMessage(kDone, ui::mtInformation, ui::mrOk, ui::MsgDlgButtons{ui::mbOK});
        frame::ExportaGridExcel(fx.grid);
        EXPECT_EQ(dialogs.LastFileOptions().filter, "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
        EXPECT_EQ(dialogs.LastFileOptions().defaultExt, "Null");
        const auto back = testsupport::ReadSheetWithXlrd(fx.Path(name));
        // One caption row and two records make 3.
        EXPECT_EQ(back.header["rows"], 3) << name;
        EXPECT_EQ(back.header["cols"], 5) << name;
        EXPECT_EQ(back.cells, kExpectedCells) << name;
    }
}

TEST(ExportaGridExcel, AnExistingFileIsReplacedOnlyAfterYes) {
    Fixture fx;
    const std::string path = fx.Path("existente.xlsx");
    {
        // The inner block closes the file, which flushes the text to disk before the export looks
        // at it.
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    {
        ScriptedDialogs dialogs;
        dialogs.ExpectSave(path).ExpectMessage(kExists, ui::mtConfirmation, ui::mrNo, ui::mbYesNo);
        frame::ExportaGridExcel(fx.grid);
    }
    // After No the old bytes must still be there, and no closing message is scripted for that run.
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "antigo");
    // Closed by hand because f lives until the end of the test, and some platforms don't let an
    // open file be replaced.
    f.close();
    {
        ScriptedDialogs dialogs;
        dialogs.ExpectSave(path)
            .ExpectMessage(kExists, ui::mtConfirmation, ui::mrYes, ui::mbYesNo)
            .ExpectMessage(kDone, ui::mtInformation, ui::mrOk);
        frame::ExportaGridExcel(fx.grid);
    }
    EXPECT_EQ(testsupport::ReadSheetWithXlrd(path).cells, kExpectedCells);
}

TEST(ExportaGridExcel, CancelEndsSilentlyAndOtherExtensionsAreRefused) {
    Fixture fx;
    {
        ScriptedDialogs dialogs;
        dialogs.ExpectSave(std::nullopt);
        frame::ExportaGridExcel(fx.grid);
    }
    // "dados.Null" ends in the dialog's own default extension, which is no export format either;
    // "semextensao" has no extension at all.
    for (const char* name : {"dados.csv", "dados.Null", "semextensao"}) {
        ScriptedDialogs dialogs;
        dialogs.ExpectSave(fx.Path(name));
        try {
            frame::ExportaGridExcel(fx.grid);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining names are still tried.
            ADD_FAILURE() << name << " was accepted";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), "Extensão de arquivo não suportada!") << name;
        }
        // The refusal has to leave no file behind, not even an empty one.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(fx.Path(name)))) << name;
    }
}

}  // namespace
