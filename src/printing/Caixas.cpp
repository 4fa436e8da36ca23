#include "printing/Caixas.h"

#include <QString>

#include <algorithm>

namespace printing {

namespace {

std::u32string Caracteres(const std::string& texto) { return QString::fromStdString(texto).toStdU32String(); }

void Imprime(lineprinter::LinePrinter& rd, int linha, int coluna, const std::string& texto, lineprinter::Style estilo,
             bool estiloPadrao) {
    if (estiloPadrao) rd.Imp(linha, coluna, texto, lineprinter::clNone);
    else rd.ImpF(linha, coluna, texto, estilo, lineprinter::clNone);
}

// The columns of the line that a print of the page strikes.
std::vector<bool> Ocupadas(const lineprinter::Page& pagina, int linha, int largura) {
    std::vector<bool> ocupadas(static_cast<std::size_t>(largura) + 2, false);
    for (const lineprinter::Print& p : pagina.prints) {
        if (p.line != linha) continue;
        const std::u32string t = Caracteres(p.text);
        for (std::size_t k = 0; k < t.size(); ++k) {
            const int coluna = p.column + static_cast<int>(k);
            if (t[k] != U' ' && coluna >= 1 && coluna <= largura) ocupadas[static_cast<std::size_t>(coluna)] = true;
        }
    }
    return ocupadas;
}

// Whether n characters from column c lie on the page and strike no cell
// already struck; with `margem`, the cells on either side are free too (the
// page's edge counts as free), so that a moved mark stands apart.
bool Cabe(const std::vector<bool>& ocupadas, int largura, int c, int n, bool margem) {
    if (c < 1 || c + n - 1 > largura) return false;
    const int de = margem ? std::max(1, c - 1) : c;
    const int ate = margem ? std::min(largura, c + n) : c + n - 1;
    for (int k = de; k <= ate; ++k)
        if (ocupadas[static_cast<std::size_t>(k)]) return false;
    return true;
}

}  // namespace

std::string CortaNaBorda(const std::string& texto, int coluna, int borda) {
    const std::u32string t = Caracteres(texto);
    const auto cabem = static_cast<std::size_t>(std::max(0, borda - coluna));
    if (t.size() <= cabem) return texto;
    return QString::fromStdU32String(t.substr(0, cabem)).toStdString();
}

void ImprimeNasCaixas(lineprinter::LinePrinter& rd, const std::vector<TextoNaCaixa>& textos) {
    const int largura = rd.TamanhoQteColunas;
    for (std::size_t i = 0; i < textos.size(); ++i) {
        const TextoNaCaixa& t = textos[i];
        // A text that strikes no cell of the others and stays on the page is
        // printed whole, also where it runs over the blanks of the next one.
        std::vector<bool> outros(static_cast<std::size_t>(largura) + 2, false);
        int borda = largura + 1;
        for (std::size_t j = 0; j < textos.size(); ++j) {
            const TextoNaCaixa& outro = textos[j];
            if (j == i || outro.linha != t.linha) continue;
            if (outro.coluna > t.coluna) borda = std::min(borda, outro.coluna);
            const std::u32string o = Caracteres(outro.texto);
            for (std::size_t k = 0; k < o.size(); ++k) {
                const int coluna = outro.coluna + static_cast<int>(k);
                if (o[k] != U' ' && coluna >= 1 && coluna <= largura) outros[static_cast<std::size_t>(coluna)] = true;
            }
        }
        const std::u32string c = Caracteres(t.texto);
        bool cabe = true;
        for (std::size_t k = 0; k < c.size() && cabe; ++k) {
            const int coluna = t.coluna + static_cast<int>(k);
            if (c[k] == U' ' || coluna < 1) continue;
            cabe = coluna <= largura && !outros[static_cast<std::size_t>(coluna)];
        }
        Imprime(rd, t.linha, t.coluna, cabe ? t.texto : CortaNaBorda(t.texto, t.coluna, borda), t.estilo,
                t.estiloPadrao);
    }
}

void ImprimeMarca(lineprinter::LinePrinter& rd, int linha, int coluna, const std::string& texto,
                  lineprinter::Style estilo, bool estiloPadrao) {
    const int largura = rd.TamanhoQteColunas;
    const int n = static_cast<int>(Caracteres(texto).size());
    const std::vector<bool> naLinha = Ocupadas(rd.currentPage(), linha, largura);
    const std::vector<bool> naSeguinte = Ocupadas(rd.currentPage(), linha + 1, largura);
    auto imprime = [&](int l, int c) { Imprime(rd, l, c, texto, estilo, estiloPadrao); };

    // Its place; else past what lies there, on its line; else the next line,
    // as near its column as there is room; else its line, before it.
    if (Cabe(naLinha, largura, coluna, n, false)) return imprime(linha, coluna);
    for (int c = coluna + 1; c + n - 1 <= largura; ++c)
        if (Cabe(naLinha, largura, c, n, true)) return imprime(linha, c);
    for (int d = 0; d <= largura; ++d) {
        if (Cabe(naSeguinte, largura, coluna + d, n, true)) return imprime(linha + 1, coluna + d);
        if (d > 0 && Cabe(naSeguinte, largura, coluna - d, n, true)) return imprime(linha + 1, coluna - d);
    }
    for (int c = coluna - 1; c >= 1; --c)
        if (Cabe(naLinha, largura, c, n, true)) return imprime(linha, c);
}

}  // namespace printing
