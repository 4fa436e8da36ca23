#pragma once
// Reads a spreadsheet file back with xlrd (Debian's python3-xlrd reads both
// the legacy and the open format), a reader independent of our writers.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

struct SheetReadBack {
    nlohmann::json header;              // {"name", "rows", "cols"} of the first sheet
    std::vector<nlohmann::json> cells;  // [row, col, kind, value] of every non-empty cell
};

// summary: only the last cell is listed.
SheetReadBack ReadSheetWithXlrd(const std::string& path, bool summary = false);

}  // namespace testsupport
