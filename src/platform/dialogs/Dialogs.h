#pragma once
// Message and file dialogs. Nobody opens a QMessageBox or QFileDialog
// directly: code goes through the installed DialogService, so that tests can
// answer every dialog from a script. The service has no widget of its own, so
// that code below the screens (printing layouts, ...) may ask the user too;
// the user-interface layer puts the Qt dialogs behind it (ui::InstallQtDialogs).
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace ui {

enum MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum MsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };

// Modal results, with the values the forms compare against.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

using MsgDlgButtons = std::vector<MsgDlgBtn>;
inline const MsgDlgButtons mbYesNo{mbYes, mbNo};
inline const MsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const MsgDlgButtons mbOKCancel{mbOK, mbCancel};

// What a save or open dialog is asked to show. Filter uses the "Text|*.EXT|..."
// pairs of the forms.
struct FileDialogOptions {
    std::string title;
    std::string filter;
    std::string defaultExt;
    std::string initialDir;
    std::string fileName;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Returns the modal result of the button chosen.
    virtual int MessageDlg(const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons) = 0;
    // The same with a caption of the caller's own instead of the type's.
    virtual int MessageBox(const std::string& text, const std::string& caption, MsgDlgType type,
                           const MsgDlgButtons& buttons) {
        (void)caption;
        return MessageDlg(text, type, buttons);
    }
    // The chosen file name, or nothing when cancelled.
    virtual std::optional<std::string> SaveFile(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> OpenFile(const FileDialogOptions& options) = 0;
};

// The dialog service in use: the one a test installed, else the default.
// Without either it raises rtl::Exception: a question nobody sees has no answer.
DialogService& Dialogs();
// Installs a service (not owned) over the default; nullptr puts the default back.
void SetDialogService(DialogService* service);
// The default service (not owned): the Qt dialogs, installed by the module's start-up.
void SetDefaultDialogService(DialogService* service);

int MessageDlg(const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons);
inline int MessageDlg(const std::string& text, MsgDlgType type, std::initializer_list<MsgDlgBtn> buttons) {
    return MessageDlg(text, type, MsgDlgButtons(buttons));
}
int MessageBox(const std::string& text, const std::string& caption, MsgDlgType type, const MsgDlgButtons& buttons);
// Information with an OK button.
void ShowMessage(const std::string& text);

// Portuguese captions of the dialogs and of their buttons.
const char* DialogCaption(MsgDlgType type);
const char* ButtonCaption(MsgDlgBtn button);
int ButtonResult(MsgDlgBtn button);

}  // namespace ui
