/*
 * Builds and rewrites the SQL of the lookup dialogs as plain text functions that hold no state.
 * LinhasPesquisa lays down the marker lines; ComCondicao and ComOrdem later find them and replace
 * what follows, so repeated searches and sorts do not pile up. Predicado, ExpressaoColuna and
 * ValorNoModo supply the parts of a condition. OrdenaTextoPorColuna works without markers and
 * reads the current direction back from the text.
 */
#include "frame/lookup/PesquisaSql.h"

#include <array>
#include <cctype>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace frame {

namespace {

// ASCII-only lower case keeps the byte offsets of UTF-8 text.
std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Parametro() { return ":" + std::string(kParametroPesquisa); }

}  // namespace

std::string NomeEntreAspas(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// Searching from the end finds the dialog's own marker even if the caller's statement contains the
// same text.
int UltimaLinhaCom(const rtl::TStringList& lines, std::string_view marker) {
    for (int i = lines.Count() - 1; i >= 0; --i)
        if (lines[i].find(marker) != std::string::npos) return i;
    return -1;
}

rtl::TStringList LinhasPesquisa(const std::string& sql, const std::string& orderField) {
    rtl::TStringList lines;
    lines.Add("SELECT * FROM (");
    lines.Add(sql);
    // On its own line, so a trailing "--" comment in the caller's statement cannot swallow the
    // bracket.
    lines.Add(")");
    lines.Add(std::string(kClausulaWhere));
    lines.Add(std::string(kClausulaOrderBy));
    const std::string order = rtl::Trim(orderField);
    if (!order.empty()) lines.Add("ORDER BY " + NomeEntreAspas(order));
    return lines;
}

Comparacao Predicado(std::string_view operador, std::string_view valor) {
    const std::string v = rtl::Trim(valor);
    if (operador == "Contendo") return {"LIKE " + Parametro(), "%" + v + "%"};
    if (operador == "Iniciado") return {"LIKE " + Parametro(), v + "%"};
    if (operador == "Finalizado") return {"LIKE " + Parametro(), "%" + v};
    static constexpr std::array<std::string_view, 6> kComparacoes{"=", "<", "<=", ">", ">=", "<>"};
    // The operator text comes from this fixed list, and the value goes into valor for binding.
    for (std::string_view op : kComparacoes)
        if (operador == op) return {std::string(op) + " " + Parametro(), v};
    throw rtl::Exception("Operador de pesquisa inválido: \"" + std::string(operador) + "\"");
}

// Use the same mode here and in ValorNoModo, or the two sides differ in case: with Maiusculas,
// "ab" becomes "AB" and is compared with UPPER("NAME").
std::string ExpressaoColuna(std::string_view column, ModoCaixa modo) {
    switch (modo) {
    case ModoCaixa::Maiusculas: return "UPPER(" + NomeEntreAspas(column) + ")";
    case ModoCaixa::Minusculas: return "LOWER(" + NomeEntreAspas(column) + ")";
    case ModoCaixa::Identico: break;
    }
    return NomeEntreAspas(column);
}

std::string ValorNoModo(std::string_view valor, ModoCaixa modo) {
    switch (modo) {
    case ModoCaixa::Maiusculas: return rtl::UpperCase(valor);
    case ModoCaixa::Minusculas: return rtl::LowerCase(valor);
    case ModoCaixa::Identico: break;
    }
    return std::string(valor);
}

rtl::TStringList ComCondicao(const rtl::TStringList& lines, const std::string& condicao) {
    rtl::TStringList out = lines;
    int w = UltimaLinhaCom(out, kClausulaWhere);
    const int o = UltimaLinhaCom(out, kClausulaOrderBy);
    if (w < 0) {
        // Not a statement the dialogs built: the condition goes before the order.
        w = o >= 0 ? o : out.Count();
    } else if (o > w) {
        // Each deletion moves the next line up to w, so the index stays put. With the markers at 3
        // and 4 one line goes; after a first search they are at 3 and 5, and the old condition
        // goes too.
        for (int i = 0; i < o - w; ++i) out.Delete(w);  // the old marker and condition
    }
    out.Insert(w, std::string(kClausulaWhere));
    out.Insert(w + 1, "WHERE " + condicao);
    return out;
}

rtl::TStringList ComOrdem(const rtl::TStringList& lines, std::string_view column) {
    rtl::TStringList out = lines;
    const int o = UltimaLinhaCom(out, kClausulaOrderBy);
    // Takes the old ORDER BY line along with the marker; without a marker the order is simply
    // appended.
    if (o >= 0)
        while (out.Count() > o) out.Delete(o);
    out.Add(std::string(kClausulaOrderBy));
    out.Add("ORDER BY " + NomeEntreAspas(column));
    return out;
}

rtl::TStringList OrdemPorTitulo(const rtl::TStringList& lines, std::string_view column) {
    rtl::TStringList out = lines;
    const int o = UltimaLinhaCom(out, kClausulaOrderBy);
    if (o > 0) {
        while (out.Count() > o) out.Delete(o);
    } else {
        // Gives a later ComCondicao its place before the order. The next title click finds the
        // order marker and takes the other branch.
        out.Add(std::string(kClausulaWhere));
    }
    out.Add(std::string(kClausulaOrderBy));
    out.Add("ORDER BY " + NomeEntreAspas(column));
    return out;
}

// Clicking N on "select * from T where A=1" keeps the condition and appends order by "N" ASC with
// its comment; the next click finds that exact text and writes DESC, and a third returns to ASC.
std::string OrdenaTextoPorColuna(std::string_view text, std::string_view column) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    const std::string lower = AsciiLower(text);
    const std::size_t where = lower.find("where");
    const std::size_t orderBy = lower.find("order by");
    const std::size_t end = std::min(where, orderBy);
    std::string base(text.substr(0, std::min(end, text.size())));

    std::string condicao;
    if (where != std::string::npos) {
        // Skips "where" and the character after it, 6 in all; the 9 below does the same for "order
        // by".
        const std::size_t from = std::min(where + 6, text.size());
        const std::size_t to = orderBy != std::string::npos && orderBy > where ? orderBy : text.size();
        if (to > from) condicao = rtl::Trim(text.substr(from, to - from));
    }
    std::string ordem;
    if (orderBy != std::string::npos) {
        const std::size_t from = std::min(orderBy + 9, text.size());
        ordem = rtl::Trim(text.substr(from));
    }

    const std::string quoted = NomeEntreAspas(column);
    std::string result = base;
    if (!condicao.empty()) result += " where " + condicao;
    // The direction is stored only in the statement, so this text must match what is written below
    // character for character. Another column does not match and starts ascending.
    const bool ascendente = text.find(" order by " + quoted + " ASC /* ORDER ASC */") != std::string_view::npos;
    const char* direcao = ascendente ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */";
    if (ordem != quoted) result += " order by " + quoted + direcao;
    return result;
}

// Typed " ab " gives "%AB%", "AB%" or "%AB" by mode; blank input leaves only the percent signs.
std::string PadraoPalavra(std::string_view typed, ModoPesquisa modo) {
    const std::string v = rtl::UpperCase(rtl::Trim(typed));
    switch (modo) {
    case ModoPesquisa::Conteudo: return "%" + v + "%";
    case ModoPesquisa::IniciadoPor: return v + "%";
    case ModoPesquisa::FinalizadoPor: return "%" + v;
    }
    return v;
}

}  // namespace frame
