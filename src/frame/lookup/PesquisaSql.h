#pragma once
// Statement editing shared by the lookup dialogs and the forms that sort a
// grid by a click on a column title. The statement is kept as lines; marker
// lines delimit the condition and the order that the dialogs rewrite.
// Only names are ever written into the text (quoted, and checked against the
// query's own columns by the callers); a typed value always travels as a
// bound parameter.
#include <string>
#include <string_view>

#include "platform/rtl/StringList.h"

namespace frame {

inline constexpr std::string_view kClausulaWhere = "/* Clausula WHERE */";
inline constexpr std::string_view kClausulaOrderBy = "/* Clausula ORDER BY */";

// The parameter that carries the typed search text.
inline constexpr std::string_view kParametroPesquisa = "PESQUISA";

// How the search compares letters.
enum class ModoCaixa { Maiusculas, Minusculas, Identico };

// A column name as a quoted identifier: "NAME", an inner double quote doubled,
// so that no name can leave its quotes.
std::string NomeEntreAspas(std::string_view name);

// Index of the last line that contains `marker`, -1 when none.
int UltimaLinhaCom(const rtl::TStringList& lines, std::string_view marker);

// The lines the dialogs open: the caller's statement wrapped as a subquery,
// the two marker lines and, with an order field, its ORDER BY line.
rtl::TStringList LinhasPesquisa(const std::string& sql, const std::string& orderField);

// The comparison of a search: its text (referring to the search parameter)
// and the value to bind.
struct Comparacao {
    std::string texto;
    std::string valor;
};

// For an operator of the dialogs' list ("Iniciado", "Finalizado", "Contendo",
// "=", "<", "<=", ">", ">=", "<>") and the typed value. The value is trimmed;
// percent signs and underscores in it keep their LIKE meaning. An operator
// outside the list raises rtl::Exception.
Comparacao Predicado(std::string_view operador, std::string_view valor);

// The column as the case mode compares it, and the typed value likewise.
std::string ExpressaoColuna(std::string_view column, ModoCaixa modo);
std::string ValorNoModo(std::string_view valor, ModoCaixa modo);

// Replaces the condition between the markers by "WHERE " + condicao.
rtl::TStringList ComCondicao(const rtl::TStringList& lines, const std::string& condicao);

// The lookup dialogs' title sort: the lines from the last order marker on are
// replaced by the marker and "ORDER BY" the quoted column.
rtl::TStringList ComOrdem(const rtl::TStringList& lines, std::string_view column);

// The editing forms' and list forms' title sort: as ComOrdem, but when there
// is no order marker above the first line a condition marker is added first.
rtl::TStringList OrdemPorTitulo(const rtl::TStringList& lines, std::string_view column);

// The title sort of the plain lookup dialog on a one-piece statement text:
// keeps the text up to the first "where" or "order by" (any case) with its
// condition, and orders by the quoted column, toggling between ascending and
// descending on each click of the same title.
std::string OrdenaTextoPorColuna(std::string_view text, std::string_view column);

// The plain lookup dialog's search modes and the bound pattern of each.
enum class ModoPesquisa { Conteudo, IniciadoPor, FinalizadoPor };
std::string PadraoPalavra(std::string_view typed, ModoPesquisa modo);

}  // namespace frame
