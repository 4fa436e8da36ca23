#pragma once
// The cells of an official form: a dot-matrix head strikes one character per
// column, so a text that runs into the next field's box prints over it, and
// one that runs past the page's last column is lost. A field keeps its place
// on the form and its text is cut at the edge of its box; a mark of the
// layout's own ("CONTINUA...", "FINALIZADO") takes free cells near its place.
#include <string>
#include <vector>

#include "platform/lineprinter/LinePrinter.h"

namespace printing {

// A text of a block of fields printed together: a frame block, or the
// columns of a body row.
struct TextoNaCaixa {
    int linha = 0;
    int coluna = 0;
    std::string texto;
    lineprinter::Style estilo = 0;
    bool estiloPadrao = false;  // printed with Imp: the printer's default style
};

// Prints the texts of one block. A text that would strike a cell another
// text of the block strikes on its line, or run past the page's last column,
// is cut at the edge of its box: the column of the next text of the block on
// its line, or the page's last column. Texts sharing a column are not cut on
// each other's account: the layout decides which of them prints.
void ImprimeNasCaixas(lineprinter::LinePrinter& rd, const std::vector<TextoNaCaixa>& textos);

// The first characters of a text that fit from `coluna` up to `borda`
// (the first column past the box); the whole text when it fits.
std::string CortaNaBorda(const std::string& texto, int coluna, int borda);

// Prints a mark at (linha, coluna) when its cells hold nothing of the page
// yet. Else the mark moves, with a free cell on either side, to the nearest
// room after what lies at its place on its line, or else to the next line
// as near its column as it can, or else before its place on its line; all
// within the page's width. The page as printed so far decides: a layout
// prints its marks after the texts of the lines they may take. Nothing is
// printed when neither line has room.
void ImprimeMarca(lineprinter::LinePrinter& rd, int linha, int coluna, const std::string& texto,
                  lineprinter::Style estilo, bool estiloPadrao = false);

}  // namespace printing
