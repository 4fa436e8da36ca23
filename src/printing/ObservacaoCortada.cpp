#include "printing/ObservacaoCortada.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

namespace printing {

std::string PerguntaObservacaoCortada(std::int64_t pedido, int deixados) {
    return "A observação do pedido " + std::to_string(pedido) + " não cabe no documento: " +
           std::to_string(deixados) + (deixados == 1 ? " caractere não será impresso." : " caracteres não serão impressos.") +
           "\nImprimir assim mesmo?";
}

void ConfirmaObservacaoCortada(std::int64_t pedido, int deixados) {
    if (deixados <= 0) return;
    // "Não" comes first: it is the default button, so that a document that
    // loses text is printed only on a clerk's word.
    if (ui::MessageDlg(PerguntaObservacaoCortada(pedido, deixados), ui::mtConfirmation, {ui::mbNo, ui::mbYes}) !=
        ui::mrYes)
        throw rtl::EAbort();
}

void ConfirmaObservacoesCortadas(const std::vector<ObservacaoCortada>& cortes) {
    std::vector<ObservacaoCortada> perguntados;
    for (const ObservacaoCortada& c : cortes) {
        if (c.deixados <= 0) continue;
        const bool repetido = std::any_of(perguntados.begin(), perguntados.end(), [&](const ObservacaoCortada& p) {
            return p.pedido == c.pedido && p.deixados == c.deixados;
        });
        if (repetido) continue;
        ConfirmaObservacaoCortada(c.pedido, c.deixados);
        perguntados.push_back(c);
    }
}

}  // namespace printing
