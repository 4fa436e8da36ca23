#pragma once
// Message and file dialogs. Forms never open a QMessageBox or QFileDialog
// themselves: they go through the installed DialogService, so that tests can
// answer every dialog from a script.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace ui {

enum MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum MsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };

// Modal results, with the values the forms compare against.
enum ModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7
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
    // The chosen file name, or nothing when cancelled.
    virtual std::optional<std::string> SaveFile(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> OpenFile(const FileDialogOptions& options) = 0;
};

// The dialog service in use: the Qt one unless a test installed its own.
DialogService& Dialogs();
// Installs a service (not owned); nullptr puts the Qt one back.
void SetDialogService(DialogService* service);

int MessageDlg(const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons);
inline int MessageDlg(const std::string& text, MsgDlgType type, std::initializer_list<MsgDlgBtn> buttons) {
    return MessageDlg(text, type, MsgDlgButtons(buttons));
}
// Information with an OK button.
void ShowMessage(const std::string& text);

// Portuguese captions of the dialogs and of their buttons.
const char* DialogCaption(MsgDlgType type);
const char* ButtonCaption(MsgDlgBtn button);
int ButtonResult(MsgDlgBtn button);

}  // namespace ui
