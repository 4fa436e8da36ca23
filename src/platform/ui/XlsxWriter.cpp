// The open spreadsheet format through libxlsxwriter.
#include <xlsxwriter.h>

#include <map>
#include <memory>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SaveFile.h"
#include "platform/ui/Sheet.h"
#include "platform/ui/XlsxCheck.h"

namespace ui {

// Serves both writers. "dd/mm/yyyy hh:nn" becomes "dd/mm/yyyy hh:mm" for a date. A date without a
// format gets a default, since it would show as a bare day number otherwise; a number without one
// stays unformatted.
std::string SpreadsheetFormat(const std::string& displayFormat, SheetCell::Kind kind) {
    if (kind == SheetCell::Date && displayFormat.empty()) return "dd/mm/yyyy";
    if (kind != SheetCell::Date) return displayFormat;
    // Minutes: "nn" in the forms' date formats.
    std::string out;
    for (size_t i = 0; i < displayFormat.size(); ++i) {
        const char c = displayFormat[i];
        out += (c == 'n' || c == 'N') ? 'm' : c;
    }
    return out;
}

void WriteXlsx(const std::string& path, const Sheet& sheet) {
    // The extra row is the one for the captions.
    if (sheet.rows.size() + 1 > 1048576 || sheet.columns.size() > 16384)
        throw rtl::Exception("O grid não cabe numa planilha XLSX.");
    // The library writes the file by its name: the new file beside the target,
    // renamed over it once the workbook is closed and whole.
    rtl::SaveFile file(path);
    // The deleter closes the workbook when an exception leaves the function early. Declared after
    // the file, it is destroyed first, so the library is done with the file before that object
    // goes.
    std::unique_ptr<lxw_workbook, void (*)(lxw_workbook*)> book(workbook_new(file.WritingPath().c_str()),
                                                                [](lxw_workbook* b) {
                                                                    if (b) workbook_close(b);
                                                                });
    if (!book) throw rtl::EFCreateError("Não foi possível criar o arquivo " + path);
    // A null name lets the library choose its default.
    lxw_worksheet* ws = workbook_add_worksheet(book.get(), sheet.name.empty() ? nullptr : sheet.name.c_str());
    lxw_format* header = workbook_add_format(book.get());
    format_set_bold(header);
    format_set_align(header, LXW_ALIGN_CENTER);

    std::map<std::string, lxw_format*> formats;
    // One format object per distinct text, shared by its cells and owned by the workbook. An empty
    // text gives null, the library's default format.
    auto formatFor = [&](const std::string& f) -> lxw_format* {
        if (f.empty()) return nullptr;
        auto& slot = formats[f];
        if (!slot) {
            slot = workbook_add_format(book.get());
            format_set_num_format(slot, f.c_str());
        }
        return slot;
    };

    for (size_t c = 0; c < sheet.columns.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        // The library takes widths in characters; at 7 pixels each, 64 pixels are about 9.14.
        worksheet_set_column(ws, col, col, sheet.columns[c].width / 7.0, nullptr);
        worksheet_write_string(ws, 0, col, sheet.columns[c].caption.c_str(), header);
    }
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        // Stops at the shorter of the two: missing cells stay empty and surplus ones are left out.
        for (size_t c = 0; c < sheet.columns.size() && c < sheet.rows[r].size(); ++c) {
            const SheetCell& cell = sheet.rows[r][c];
            const auto col = static_cast<lxw_col_t>(c);
            switch (cell.kind) {
            case SheetCell::Empty: break;
            case SheetCell::Number:
            case SheetCell::Date:
                // Dates go in as day numbers too, and the format makes them readable as dates.
                worksheet_write_number(ws, row, col, cell.number,
                                       formatFor(SpreadsheetFormat(sheet.columns[c].format, cell.kind)));
                break;
            case SheetCell::Text: worksheet_write_string(ws, row, col, cell.text.c_str(), nullptr); break;
            }
        }
    }
    // Released first, because workbook_close frees the workbook even when it fails, and the
    // deleter would close it a second time.
    lxw_workbook* raw = book.release();
    const lxw_error err = workbook_close(raw);
    if (err != LXW_NO_ERROR) throw rtl::Exception("Erro ao gravar o arquivo " + path + ": " + lxw_strerror(err));
    // The read-back has to wait for the close, which is when the library assembles the archive. It
    // is skipped when the file is written in place.
    if (!file.InPlace())
        if (const std::string defect = XlsxDefect(file.WritingPath()); !defect.empty())
            throw rtl::Exception("Erro ao gravar o arquivo " + path + ": " + defect);
    // Last, so that an error reported by the close or the check leaves the function before the new
    // file takes the target's place.
    file.Commit();
}

}  // namespace ui
