/*
 * Turns the general detail window into a prompt for one text, with its save button as the way to
 * confirm. The constructor removes the commands for a new record and ties the save button to the
 * check, which writes to the caller's string and closes.
 */
#include "freight/FechamentoFreteDetalhesJustificativaFreteRealizadoPrevisto.h"

#include <QString>
#include <QVBoxLayout>

#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace freight {

TF_FechamentoFreteDetalhesJustificativaFreteRealizadoPrevisto::
    TF_FechamentoFreteDetalhesJustificativaFreteRealizadoPrevisto(ui::Component* owner, std::string& justificativa)
    : frame::TF_DetailGrid5(owner, "F_FechamentoFreteDetalhesJustificativaFreteRealizadoPrevisto"),
      justificativa_(justificativa) {
    SetCaption("Informe a Jusficativa Frete Realizado maior que o Previsto");
    SetClientSize(480, 220);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);  // the system menu only

    // There is no record to create here, so both forms of the command, button and menu item, are
    // taken away.
    B_Novo->SetVisible(false);
    Template_Separator1->setVisible(false);
    Novo1->SetEnabled(false);
    Novo1->SetVisible(false);
    B_Sair->SetCaption("&Cancelar");

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    M_justificativa = new ui::Memo(Client, "M_justificativa");
    M_justificativa->SetMaxLength(250);
    layout->addWidget(M_justificativa);
    FirstTabField = M_justificativa;

    B_Grava->OnClick = [this] { B_GravaClick(); };
}

// The EAbort after each message leaves before Close, so the window stays open with the typed text.
// Length is counted in code points, not bytes: "ação" counts 4, although it takes 6 bytes in
// UTF-8.
void TF_FechamentoFreteDetalhesJustificativaFreteRealizadoPrevisto::B_GravaClick() {
    const std::string texto = M_justificativa->Text();
    if (rtl::Trim(texto).empty()) {
        ui::MessageDlg("Informe a justificativa corretamente !", ui::mtInformation, {ui::mbOK});
        throw rtl::EAbort();
    }
    // Characters as typed, blanks included.
    if (QString::fromStdString(texto).toUcs4().size() < 10) {
        ui::MessageDlg("Justificativa não informada corretamente !", ui::mtInformation, {ui::mbOK});
        throw rtl::EAbort();
    }
    justificativa_ = texto;
    Close();
}

}  // namespace freight
