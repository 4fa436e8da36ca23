#pragma once
// An official document never loses text without a word: a layout whose
// observation cannot hold all of an order's text asks the clerk, before it
// prints or marks anything, whether to print it without the characters that
// do not fit.
#include <cstdint>
#include <string>
#include <vector>

namespace printing {

struct ObservacaoCortada {
    std::int64_t pedido = 0;  // the order whose observation it is
    int deixados = 0;         // characters that would not be printed
};

// The question for one order: "Sim" prints anyway, "Não" (the default
// button) cancels with the silent abort. Nothing to ask when deixados is 0.
void ConfirmaObservacaoCortada(std::int64_t pedido, int deixados);
// The same for each entry, once per order and count, in order.
void ConfirmaObservacoesCortadas(const std::vector<ObservacaoCortada>& cortes);

// The characters of `texto` that a layout printing `impresso` leaves out:
// those after the longest start of the text whose characters other than
// blanks and line breaks `impresso` prints in order from its own start,
// trimmed. Fill characters after the text count for nothing.
int CaracteresDeixados(const std::string& texto, const std::string& impresso);

// The text of the question.
std::string PerguntaObservacaoCortada(std::int64_t pedido, int deixados);

}  // namespace printing
