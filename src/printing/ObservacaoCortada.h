#pragma once
// An official document never loses text without a word: a layout whose
// observation cannot hold all of an order's text asks the clerk, before it
// prints or marks anything, whether to print it without the characters that
// do not fit.
#include <cstdint>
#include <string>
#include <vector>

namespace printing {

// Whose text loses the characters: the order's certificate observation, the
// observation the clerk typed on the form, or both.
enum class Cortada { DoPedido, Digitada, Ambas };

struct ObservacaoCortada {
    std::int64_t pedido = 0;  // the order whose observation it is, or that follows the typed one
    int deixados = 0;         // characters that would not be printed
    Cortada cortada = Cortada::DoPedido;
};

// An observation printed as the typed one followed by the order's: the
// characters left out at its end come off the order's text first, and off
// the typed one once that is used up. Either may be empty.
ObservacaoCortada CorteDaObservacao(std::int64_t pedido, const std::string& digitada, const std::string& doPedido,
                                    int deixados);

// The question for one text: "Sim" prints anyway, "Não" (the default
// button) cancels with the silent abort. Nothing to ask when deixados is 0.
void ConfirmaObservacaoCortada(const ObservacaoCortada& corte);
// The same for each entry, once per text and count, in order.
void ConfirmaObservacoesCortadas(const std::vector<ObservacaoCortada>& cortes);

// The characters of `texto` that a layout printing `impresso` leaves out:
// those after the longest start of the text whose characters other than
// blanks and line breaks `impresso` prints in order from its own start,
// trimmed. Fill characters after the text count for nothing.
int CaracteresDeixados(const std::string& texto, const std::string& impresso);

// The text of the question, naming the text that loses the characters.
std::string PerguntaObservacaoCortada(const ObservacaoCortada& corte);

}  // namespace printing
