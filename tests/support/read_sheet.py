"""Dumps every cell of the first sheet of a spreadsheet as JSON lines:
[row, col, kind, value], kind being xlrd's cell type name. Used by the export
tests as a reader independent of our writers."""
import json
import sys

import xlrd

KINDS = {xlrd.XL_CELL_EMPTY: "empty", xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number",
         xlrd.XL_CELL_DATE: "date", xlrd.XL_CELL_BOOLEAN: "bool", xlrd.XL_CELL_ERROR: "error",
         xlrd.XL_CELL_BLANK: "blank"}

book = xlrd.open_workbook(sys.argv[1])
sheet = book.sheet_by_index(0)
print(json.dumps({"name": sheet.name, "rows": sheet.nrows, "cols": sheet.ncols}))
if "--summary" in sys.argv:
    # Only the last cell: enough to show the whole sheet was read.
    r, c = sheet.nrows - 1, sheet.ncols - 1
    print(json.dumps([r, c, KINDS[sheet.cell(r, c).ctype], sheet.cell(r, c).value]))
    sys.exit(0)
for r in range(sheet.nrows):
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
            continue
        print(json.dumps([r, c, KINDS[cell.ctype], cell.value], ensure_ascii=False))
