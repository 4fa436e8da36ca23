#pragma once
// The module's handler of unexpected errors: a small borderless window with
// the server's user text for the error, the raw text kept for a menu item
// that copies the technical information. Errors of the server's online
// accounting posting ("CTB_ONLINE") show the recorded accounting
// inconsistencies instead.
#include <exception>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class QObject;

namespace frame {

class TF_Erro : public ui::Form {
public:
    explicit TF_Erro(ui::Component* owner = nullptr);

    ui::Label* Image1;  // background
    ui::Label* Image2;  // icon
    ui::Memo* Memo1;
    ui::SpeedButton* SpeedButton1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Copiarinformaestcnicas1;
    ui::MenuItem* Fechar1;

    // The application's exception handler. Never throws: when the handler
    // itself fails, the window shows the error's own text.
    void Translate(QObject* Sender, const std::exception& E);
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    const std::string& MensagemTecnica() const { return sMensagemTecnica; }

private:
    void MostraMensagem(const std::string& texto);
    void ProcessaInconsistencia();

    std::string sMensagemTecnica;
};

// The one instance, from the module's start-up to LibExit.
extern TF_Erro* F_Erro;

// The start-up creates F_Erro (once) and has DBSync install its handler as
// the application's exception handler; LibExit frees it, clearing the
// global (and the handler) first.
void CriaFormErro();
// Makes F_Erro's Translate the application's exception handler.
void InstalaTratadorExcecoes();
void LiberaFormErro();

}  // namespace frame
