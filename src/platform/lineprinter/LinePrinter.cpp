/*
 * Records a report in memory: open starts it with one page, prints are appended to the last page,
 * and close freezes the page settings into the record. Refused calls meet in reportError, which
 * picks who hears of them.
 */
#include "platform/lineprinter/LinePrinter.h"

#include <cstdio>
#include <utility>

namespace lineprinter {

namespace {

// A local static is built on first use, so setErrorBox works even during static initialisation.
std::function<void(const std::string&)>& errorBox() {
    static std::function<void(const std::string&)> box = [](const std::string& message) {
        std::fprintf(stderr, "%s\n", message.c_str());
    };
    return box;
}

std::string positionError(int line, int column) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Erro #09 - (POSIÇÃO INVÁLIDA) Linha %d, Coluna %d", line, column);
    return buf;
}

}  // namespace

void setErrorBox(std::function<void(const std::string&)> box) {
    // An empty function becomes one that does nothing, because calling an empty std::function
    // would throw.
    errorBox() = box ? std::move(box) : [](const std::string&) {};
}

void LinePrinter::open() {
    report_ = Report{};
    report_.pages.emplace_back();
    open_ = true;
    closed_ = false;
}

void LinePrinter::close() {
    if (!open_) return;
    report_.settings = currentSettings();
    open_ = false;
    closed_ = true;
}

bool LinePrinter::ImpF(int line, int column, const std::string& text, Style style, Color) {
    if (!open_) {
        reportError("Erro #06 - (IMP/IMPF) Relatório não foi aberto...", true);
        return false;
    }
    if (line < 1 || line > 999 || column < 1 || column > 999 || column > TamanhoQteColunas) {
        reportError(positionError(line, column), false);
        return false;
    }
    if (text.empty()) return true;
    report_.pages.back().prints.push_back(Print{line, column, applyAccents(text, accents), style});
    return true;
}

bool LinePrinter::Imp(int line, int column, const std::string& text, Color color) {
    if (!open_) {
        reportError("Erro #06 - (IMP/IMPF) Relatório não foi aberto...", true);
        return false;
    }
    return ImpF(line, column, text, defaultStyle, color);
}

int LinePrinter::NovaPagina() {
    if (!open_) {
        reportError("Erro #04 - (NOVA PÁGINA) Relatório não foi aberto...", true);
        return -1;
    }
    report_.pages.emplace_back();
    const int count = pageCount();
    // The new page is already current, so the handler can print its heading. The count was taken
    // before, so pages the handler adds do not change the result.
    if (OnNewPage) OnNewPage(count);
    return count;
}

const Page& LinePrinter::currentPage() const {
    // Static, because the function returns a reference that must outlive the call.
    static const Page none;
    return open_ && !report_.pages.empty() ? report_.pages.back() : none;
}

PageSettings LinePrinter::currentSettings() const {
    PageSettings s;
    s.lines = TamanhoQteLinhas;
    s.columns = TamanhoQteColunas;
    s.defaultPitch = FonteTamanhoPadrao;
    s.linesPerInch = linesPerInch;
    s.leftMargin = margemEsquerda;
    s.topMargin = margemSuperior;
    return s;
}

Report LinePrinter::report() const {
    Report r = report_;
    if (!closed_) r.settings = currentSettings();
    return r;
}

void LinePrinter::reportError(const std::string& message, bool boxWhenUnhandled) {
    // Recorded before the handler runs, so the entry stays even if the handler throws.
    if (open_) report_.errors.push_back(message);
    if (OnErro) OnErro(message);
    else if (boxWhenUnhandled) errorBox()(message);
}

}  // namespace lineprinter
