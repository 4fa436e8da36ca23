#pragma once
// libxlsxwriter assembles each part of a workbook in a temporary file and
// does not notice when a full disk cuts one short: the archive comes out
// whole, its parts truncated. The written workbook is therefore read back:
// every part must inflate to its recorded size and checksum, and every XML
// part must be well-formed.
#include <string>

namespace ui {

// Empty when the workbook at `path` is whole, else what is wrong with it.
std::string XlsxDefect(const std::string& path);

}  // namespace ui
