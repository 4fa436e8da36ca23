#include "PaginaObservacao.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

namespace testsupport {

namespace {

bool DaObservacao(char c) { return (c >= 'a' && c <= 'w') || c == 'y' || c == 'z' || (c >= '0' && c <= '9'); }

// The labels some layouts print with or beside the observation.
std::string SemRotulos(std::string t) {
    for (const char* rotulo : {"Obs:", "Temp.:", "Totais"})
        for (std::size_t at; (at = t.find(rotulo)) != std::string::npos;)
            t.erase(at, std::char_traits<char>::length(rotulo));
    return t;
}

}  // namespace

// Words of two letters and three digits: no "x" or "X" (fill characters),
// no capital (labels, frame texts), so that the observation's own
// characters can be told from everything else on a page.
std::string Observacao(int n, bool quebras) {
    static const char kLetras[] = "abcdefghijklmnopqrstuvw";
    std::string s;
    int linha = 0;
    for (int i = 0; static_cast<int>(s.size()) < n; ++i) {
        if (!s.empty()) {
            if (quebras && linha >= 55) {
                s += "\n";
                linha = 0;
            } else {
                s += ' ';
                ++linha;
            }
        }
        char palavra[8];
        std::snprintf(palavra, sizeof palavra, "%c%c%03d", kLetras[i % 23], kLetras[(i / 23) % 23], i % 1000);
        s += palavra;
        linha += 5;
    }
    return s.substr(0, n);
}

// A print that holds the observation's own letters; the month names of the
// date fields are the only other lower-case texts of a page.
bool ImpressaoDaObservacao(const std::string& texto) {
    const std::string t = SemRotulos(texto);
    static const char* const kMeses[] = {"Janeiro", "Fevereiro", "Marco",    "Março",   "Abril",    "Maio",    "Junho",
                                         "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (const char* mes : kMeses)
        if (t.find(mes) != std::string::npos) return false;
    for (char c : t)
        if ((c >= 'a' && c <= 'w') || c == 'y' || c == 'z') return true;
    return false;
}
std::string SoObservacao(const std::string& t) {
    std::string s;
    for (char c : t)
        if (DaObservacao(c)) s += c;
    return s;
}

// What the page shows where a print of the observation overlaps another
// print's character, or runs past the page; empty when nothing does.
std::string Sobreposicoes(const lineprinter::Report& report) {
    std::ostringstream out;
    for (std::size_t n = 0; n < report.pages.size(); ++n) {
        const auto& page = report.pages[n];
        // (line, column) -> index of the print whose non-blank character stands there
        std::map<std::pair<int, int>, std::size_t> ocupado;
        for (std::size_t i = 0; i < page.prints.size(); ++i) {
            const auto& p = page.prints[i];
            const std::u32string texto = QString::fromStdString(p.text).toStdU32String();
            const bool observacao = ImpressaoDaObservacao(p.text);
            if (observacao && (p.line > report.settings.lines ||
                               p.column + static_cast<int>(texto.size()) - 1 > report.settings.columns))
                out << "page " << n + 1 << " line " << p.line << ": the observation runs past the page\n";
            for (std::size_t k = 0; k < texto.size(); ++k) {
                if (texto[k] == U' ') continue;
                const std::pair<int, int> pos{p.line, p.column + static_cast<int>(k)};
                auto [it, novo] = ocupado.emplace(pos, i);
                if (novo) continue;
                const auto& outro = page.prints[it->second];
                if (observacao || ImpressaoDaObservacao(outro.text)) {
                    out << "page " << n + 1 << " line " << p.line << " column " << pos.second << ": \"" << p.text
                        << "\" over \"" << outro.text << "\"\n";
                    break;
                }
            }
        }
    }
    return out.str();
}

// The observation's characters in reading order: page, line, column.
std::string ObservacaoImpressa(const lineprinter::Report& report) {
    std::string s;
    for (const auto& page : report.pages) {
        std::vector<const lineprinter::Print*> prints;
        for (const auto& p : page.prints)
            if (ImpressaoDaObservacao(p.text)) prints.push_back(&p);
        std::stable_sort(prints.begin(), prints.end(), [](auto* a, auto* b) {
            return a->line != b->line ? a->line < b->line : a->column < b->column;
        });
        for (const auto* p : prints) s += SoObservacao(SemRotulos(p->text));
    }
    return s;
}

}  // namespace testsupport
