#pragma once
// Why the CT-e freight of a romaneio is above its planned freight, asked
// before the romaneio is closed. Made for one use by the romaneio detail.
// "&Grava" takes a text that is not blank and has at least 10 characters
// (counted as typed, blanks included) and writes it to the justification it
// was given; "&Cancelar" or the close box leave that empty (cancellation).
#include <string>

#include "frame/detail/DetailGrid5.h"
#include "platform/ui/Controls.h"

namespace freight {

class TF_FechamentoFreteDetalhesJustificativaFreteRealizadoPrevisto : public frame::TF_DetailGrid5 {
public:
    // `justificativa` is the romaneio detail's V_JustificativaFreteRealizado.
    TF_FechamentoFreteDetalhesJustificativaFreteRealizadoPrevisto(ui::Component* owner, std::string& justificativa);

    ui::Memo* M_justificativa;  // at most 250 characters

    void B_GravaClick();

private:
    std::string& justificativa_;
};

}  // namespace freight
