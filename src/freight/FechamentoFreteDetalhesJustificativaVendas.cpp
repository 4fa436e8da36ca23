/*
 * Asks for the reason for a reopening and delivers it to whichever detail is asking. A detail
 * first points its own string at this window and then calls Solicita with that same string.
 * Confirming picks the destination from the list's current row, writes the text and closes, and
 * Solicita judges the outcome by whether the string is still empty. The list row must therefore
 * not change between the call and the confirmation.
 */
#include "freight/FechamentoFreteDetalhesJustificativaVendas.h"

#include <QGridLayout>

#include "frame/Rotinas.h"
#include "freight/FechamentoFreteVendas.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace freight {

TF_FechamentoFreteDetalhesJustificativaVendas::TF_FechamentoFreteDetalhesJustificativaVendas(ui::Component* owner)
    : frame::TF_DetailGrid5(owner, "F_FechamentoFreteDetalhesJustificativaVendas") {
    SetCaption("Justificativa");
    SetClientSize(480, 260);

    // "&OK" confirms; the window is otherwise left by its close box.
    B_Novo->SetCaption("&OK");
    B_Novo->SetHint("Confirmar a justificativa");
    // The new-record button serves as the confirmation, so the save and exit commands are hidden.
    B_Grava->SetVisible(false);
    B_Sair->SetVisible(false);
    Template_Separator2->setVisible(false);
    Novo1->SetCaption("&OK");
    Grava1->SetEnabled(false);
    Grava1->SetVisible(false);

    auto* grid = new QGridLayout(Client);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    const char* const kDado = "color: navy; font-weight: bold;";
    grid->addWidget(new ui::Label(Client, "Label1", "Data"), 0, 0);
    lbl_Data = new ui::Label(Client, "lbl_Data");
    lbl_Data->setStyleSheet(kDado);
    grid->addWidget(lbl_Data, 0, 1);
    grid->addWidget(new ui::Label(Client, "Label2", "Usuário"), 1, 0);
    lbl_Usuario = new ui::Label(Client, "lbl_Usuario");
    lbl_Usuario->setStyleSheet(kDado);
    grid->addWidget(lbl_Usuario, 1, 1);
    grid->addWidget(new ui::Label(Client, "Label3", "Justificativa"), 2, 0, Qt::AlignTop);
    memo_justificativa = new ui::Memo(Client, "memo_justificativa");
    grid->addWidget(memo_justificativa, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    FirstTabField = memo_justificativa;

    B_Novo->OnClick = [this] { B_NovoClick(); };
}

// The string passed must be the one the matching pointer names, otherwise the confirmed text lands
// elsewhere and this returns false. It is cleared first, so that a reason left from an earlier
// reopening is not taken for an answer.
bool TF_FechamentoFreteDetalhesJustificativaVendas::Solicita(std::string& justificativa) {
    justificativa.clear();
    lbl_Data->SetCaption(rtl::DateToStr(frame::DataHoraServidor()));
    lbl_Usuario->SetCaption(frame::UsuarioConectado());
    // The instance is reused, so the previous text has to be removed.
    memo_justificativa->SetText("");
    ShowModal();
    return !justificativa.empty();
}

void TF_FechamentoFreteDetalhesJustificativaVendas::B_NovoClick() {
    // Not trimmed: blanks or line breaks alone are a justification.
    const std::string texto = memo_justificativa->Text();
    // An empty text cannot be accepted, because Solicita reads an empty result as a cancellation.
    if (texto.empty()) {
        ui::MessageDlg("Informe a justificativa corretamente !", ui::mtInformation, {ui::mbOK});
        throw rtl::EAbort();
    }
    // The detail of the list's current row asked: a trip's row has no romaneio.
    const bool viagem = F_FechamentoFreteVendas && F_FechamentoFreteVendas->Q_Romaneio->Active() &&
                        F_FechamentoFreteVendas->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").IsNull();
    // With no list or a closed query the romaneio's pointer is used. If the chosen pointer is null
    // nothing is written, and Solicita then reports a cancellation.
    if (std::string* destino = viagem ? JustificativaViagem : JustificativaRomaneio) *destino = texto;
    Close();
}

}  // namespace freight
