/*
 * Sends dialog requests to one of two shared service pointers, the installed one before the
 * default, and translates dialog types and buttons into captions and modal results. The pointer is
 * looked up at each call, so a replacement takes effect from the next dialog. A service must be
 * unset here before it is destroyed.
 */
#include "platform/dialogs/Dialogs.h"

#include "platform/rtl/Exceptions.h"

namespace ui {

namespace {

DialogService* g_default = nullptr;
DialogService* g_service = nullptr;

}  // namespace

DialogService& Dialogs() {
    if (g_service) return *g_service;
    if (g_default) return *g_default;
    // Asking a question nobody can see would leave the caller without an
    // answer; fail where it happens instead.
    throw rtl::Exception("Nenhum serviço de diálogos instalado");
}

void SetDialogService(DialogService* service) { g_service = service; }
void SetDefaultDialogService(DialogService* service) { g_default = service; }

int MessageDlg(const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons) {
    return Dialogs().MessageDlg(text, type, buttons);
}

int MessageBox(const std::string& text, const std::string& caption, MsgDlgType type, const MsgDlgButtons& buttons) {
    return Dialogs().MessageBox(text, caption, type, buttons);
}

void ShowMessage(const std::string& text) { MessageDlg(text, mtInformation, {mbOK}); }

const char* DialogCaption(MsgDlgType type) {
    switch (type) {
    case mtWarning: return "Aviso";
    case mtError: return "Erro";
    case mtInformation: return "Informação";
    case mtConfirmation: return "Confirmação";
    // A custom dialog has no caption of its own and gets the empty string.
    case mtCustom: break;
    }
    return "";
}

const char* ButtonCaption(MsgDlgBtn button) {
    switch (button) {
    // The ampersand marks the shortcut letter, as Qt reads it.
    case mbYes: return "&Sim";
    case mbNo: return "&Não";
    case mbOK: return "OK";
    case mbCancel: return "Cancelar";
    case mbAbort: return "&Abortar";
    case mbRetry: return "&Repetir";
    case mbIgnore: return "&Ignorar";
    }
    return "";
}

// The two enums number their members differently (mbOK is 2, mrOk is 1), so a cast cannot replace
// this switch.
int ButtonResult(MsgDlgBtn button) {
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    }
    return mrNone;
}

}  // namespace ui
