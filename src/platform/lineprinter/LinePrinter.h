#pragma once
// A line-and-column printer: every text goes to a 1-based line and column of
// the current page with a style. The printer records its pages; a renderer
// turns the record into a text dump or a PDF.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/lineprinter/Accents.h"
#include "platform/lineprinter/Report.h"
#include "platform/lineprinter/Style.h"

namespace lineprinter {

enum class Model {
    EpsonDotMatrix,  // Epson command set, text mode
    HpGraphic,       // HP, graphic mode
};

// Colour of a print; clNone takes the printer's default font colour.
enum Color : std::uint32_t { clNone = 0x1FFFFFFF };

class LinePrinter {
public:
    LinePrinter() = default;
    LinePrinter(const LinePrinter&) = delete;
    LinePrinter& operator=(const LinePrinter&) = delete;

    // Settings. The two byte-sized ones and the page size apply to the whole
    // report: the record keeps their values as they stand when it is closed.
    Model model = Model::EpsonDotMatrix;
    std::string port;
    int TamanhoQteLinhas = 66;   // page length in lines
    int TamanhoQteColunas = 80;  // page width in columns
    int linesPerInch = 6;
    Pitch FonteTamanhoPadrao = Pitch::S10cpp;
    Style defaultStyle = 0;  // replaces the empty style of Imp
    Accents accents = Accents::Keep;
    bool preview = true;
    // The form's two byte-sized settings, in their order: the first (3 on
    // RDprint2; 1, 3 or 4 on RDprint1) is the left margin, the second (1 in
    // the Mirefa guide) the top margin.
    std::uint8_t margemEsquerda = 0;  // byte-sized setting: blank columns at the left of every page
    std::uint8_t margemSuperior = 0;  // byte-sized setting: blank lines at the top of every page

    // Events. OnErro receives every refusal; without it, a report that is not
    // open is reported through the error box (see setErrorBox) and a refused
    // position goes unreported.
    std::function<void(int page)> OnNewPage;
    std::function<void(const std::string& message)> OnErro;

    // Opens a report on a fresh first page; forgets the previous report.
    void open();
    // Ends the report; its record stays readable until the next open.
    void close();

    // Prints the text with its first character at (line, column) of the
    // current page. Returns whether it was placed.
    bool ImpF(int line, int column, const std::string& text, Style style, Color color = clNone);
    // The same with an empty style, which the default style replaces.
    bool Imp(int line, int column, const std::string& text, Color color = clNone);
    // Ends the current page and starts the next; returns the new page count,
    // or -1 when no report is open.
    int NovaPagina();

    int pageCount() const { return static_cast<int>(report_.pages.size()); }
    // What the current page holds so far; an empty page when no report is open.
    const Page& currentPage() const;
    // The record of the report, with the settings as they stand now.
    Report report() const;

private:
    PageSettings currentSettings() const;
    void reportError(const std::string& message, bool boxWhenUnhandled);

    bool open_ = false;
    bool closed_ = false;
    Report report_;
};

// Where errors go that no error event takes. The default writes them to the
// standard error stream; a host with a window system shows them in a box.
void setErrorBox(std::function<void(const std::string& message)> box);

}  // namespace lineprinter
