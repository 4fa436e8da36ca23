/*
 * Measures how much of an observation a layout leaves out and makes the clerk decide before
 * printing goes on. CaracteresDeixados compares the full text with the printed one and gives a
 * count; CorteDaObservacao turns such a count into a record of whose text is cut; the Confirma
 * functions word it as a question and throw EAbort on refusal. No state is kept between calls, so
 * a question is remembered only within one ConfirmaObservacoesCortadas call.
 */
#include "printing/ObservacaoCortada.h"

#include <QString>

#include <algorithm>

#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"

namespace printing {

std::string PerguntaObservacaoCortada(const ObservacaoCortada& corte) {
    const std::string pedido = std::to_string(corte.pedido);
    std::string texto;
    switch (corte.cortada) {
    case Cortada::DoPedido: texto = "A observação do pedido " + pedido + " não cabe"; break;
    case Cortada::Digitada: texto = "A observação digitada não cabe"; break;
    case Cortada::Ambas: texto = "A observação digitada e a do pedido " + pedido + " não cabem"; break;
    }
    return texto + " no documento: " + std::to_string(corte.deixados) +
           (corte.deixados == 1 ? " caractere não será impresso." : " caracteres não serão impressos.") +
           "\nImprimir assim mesmo?";
}

ObservacaoCortada CorteDaObservacao(std::int64_t pedido, const std::string& digitada, const std::string& doPedido,
                                    int deixados) {
    const auto doPedidoN = QString::fromStdString(doPedido).trimmed().size();
    Cortada cortada = Cortada::DoPedido;
    // A blank order text has nothing to lose, so the cut is the typed one's. With 10 characters in
    // the order's text, a cut of 10 stays DoPedido, while 12 reaches 2 into a typed text and gives
    // Ambas.
    if (doPedidoN == 0) cortada = Cortada::Digitada;
    else if (!QString::fromStdString(digitada).trimmed().isEmpty() && deixados > doPedidoN) cortada = Cortada::Ambas;
    return {pedido, deixados, cortada};
}

int CaracteresDeixados(const std::string& texto, const std::string& impresso) {
    const std::u32string t = QString::fromStdString(texto).toStdU32String();
    const std::u32string i = QString::fromStdString(impresso).toStdU32String();
    auto espaco = [](char32_t c) { return c == U' ' || c == U'\r' || c == U'\n' || c == U'\t'; };
    std::size_t depois = 0;  // in t, after the last character printed
    std::size_t k = 0;
    for (std::size_t j = 0; j < t.size(); ++j) {
        // Blanks are skipped on both sides, so wrapping or justifying does not count as a loss.
        // For "AB CD EF" printed as "AB  CD", the match ends after D, depois is 5, and the trimmed
        // rest "EF" gives 2.
        if (espaco(t[j])) continue;
        while (k < i.size() && espaco(i[k])) ++k;
        if (k == i.size() || i[k] != t[j]) break;
        ++k;
        depois = j + 1;
    }
    // A line break counts as the one blank it stands for on paper.
    QString resto = QString::fromStdU32String(t.substr(depois));
    // The pair is replaced before the single characters; otherwise a CR LF would count as two
    // blanks.
    resto.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\r'), QLatin1Char(' '));
    resto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    resto = resto.trimmed();
    return static_cast<int>(resto.toStdU32String().size());
}

void ConfirmaObservacaoCortada(const ObservacaoCortada& corte) {
    if (corte.deixados <= 0) return;
    // "Não" comes first: it is the default button, so that a document that
    // loses text is printed only on a clerk's word.
    if (ui::MessageDlg(PerguntaObservacaoCortada(corte), ui::mtConfirmation, {ui::mbNo, ui::mbYes}) != ui::mrYes)
        throw rtl::EAbort();
}

void ConfirmaObservacoesCortadas(const std::vector<ObservacaoCortada>& cortes) {
    std::vector<ObservacaoCortada> perguntados;
    for (const ObservacaoCortada& c : cortes) {
        if (c.deixados <= 0) continue;
        const bool repetido = std::any_of(perguntados.begin(), perguntados.end(), [&](const ObservacaoCortada& p) {
            return p.pedido == c.pedido && p.deixados == c.deixados && p.cortada == c.cortada;
        });
        if (repetido) continue;
        // A refusal throws from here, so the later entries are not asked about and the caller's
        // print stops.
        ConfirmaObservacaoCortada(c);
        perguntados.push_back(c);
    }
}

}  // namespace printing
