#pragma once
// "Justificativa": why a closed freight is reopened, a romaneio's or a
// carrier trip's. One instance, made with the romaneio detail and shared with
// the trip detail. "&OK" takes any text that is not empty (blanks and line
// breaks alone count: the text is not trimmed) and writes it to the
// justification of the detail of the list's current row; closing the window
// otherwise writes nothing, which the caller takes as a cancellation.
#include <string>

#include "frame/detail/DetailGrid5.h"
#include "platform/ui/Controls.h"

namespace freight {

class TF_FechamentoFreteDetalhesJustificativaVendas : public frame::TF_DetailGrid5 {
public:
    explicit TF_FechamentoFreteDetalhesJustificativaVendas(ui::Component* owner);

    ui::Label* lbl_Data;     // filled by the caller
    ui::Label* lbl_Usuario;  // filled by the caller
    ui::Memo* memo_justificativa;

    // Where "&OK" writes: the romaneio detail's justification for a romaneio
    // row of the list, the trip detail's for a trip row. Each detail points
    // its own Justificativa here before it asks.
    std::string* JustificativaRomaneio = nullptr;
    std::string* JustificativaViagem = nullptr;

    // What a caller does to ask: clears its justification, shows the
    // server's date and the connected user over an empty memo, modally.
    // True when the justification came back filled (confirmed).
    bool Solicita(std::string& justificativa);

    void B_NovoClick();
};

}  // namespace freight
