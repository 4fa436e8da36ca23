#pragma once
// A grid's contents ready for a spreadsheet file: a header row of captions,
// then one row per record, each cell a number, a date, a text or empty.
// Numbers and dates keep their values; the column's display format travels
// with them so that the spreadsheet shows what the grid showed.
#include <string>
#include <vector>

namespace ui {

struct SheetCell {
    enum Kind { Empty, Number, Date, Text };
    Kind kind = Empty;
    double number = 0;  // Number, or Date as days since 1899-12-30
    std::string text;   // Text (UTF-8)

    static SheetCell Num(double v) { return {Number, v, {}}; }
    static SheetCell Day(double v) { return {Date, v, {}}; }
    static SheetCell Str(std::string s) { return {Text, 0, std::move(s)}; }
};

struct SheetColumn {
    std::string caption;
    std::string format;  // display format of the grid ("#,0.00", "dd/mm/yyyy"); empty: general
    int width = 64;      // pixels
};

struct Sheet {
    std::string name = "Sheet1";
    std::vector<SheetColumn> columns;
    std::vector<std::vector<SheetCell>> rows;
};

// The display formats of the forms in the spreadsheet's notation (minutes
// are "nn" in the forms and "mm" after hours in a spreadsheet).
std::string SpreadsheetFormat(const std::string& displayFormat, SheetCell::Kind kind);

// Both replace the file whole, or raise an rtl::Exception and leave it as it
// was when it cannot be written (a Portuguese message, or the one of
// rtl::SaveFile) or the sheet does not fit the format.
void WriteXls(const std::string& path, const Sheet& sheet);
void WriteXlsx(const std::string& path, const Sheet& sheet);

}  // namespace ui
