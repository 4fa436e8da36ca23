#pragma once
// Scripted stand-ins for the dialog, clipboard and shell services. A test
// states the dialogs it expects, in order, with the answer of each; a dialog
// that nobody expected, or an expected one that never came, fails the test.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/Dialogs.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Shell.h"

namespace testsupport {

class ScriptedDialogs final : public ui::DialogService {
public:
    ScriptedDialogs();            // installs itself
    ~ScriptedDialogs() override;  // uninstalls; reports what was left unanswered

    // A message dialog with exactly this text, type and (when given) buttons,
    // answered with a modal result.
    ScriptedDialogs& ExpectMessage(const std::string& text, ui::MsgDlgType type, int answer,
                                   std::optional<ui::MsgDlgButtons> buttons = std::nullopt);
    // A save/open dialog answered with a file name, or cancelled (nullopt).
    ScriptedDialogs& ExpectSave(std::optional<std::string> answer, const std::string& title = {});
    ScriptedDialogs& ExpectOpen(std::optional<std::string> answer, const std::string& title = {});

    // Every dialog shown so far, as "<kind>: <text or title>"; a message box
    // with a caption of its own as "<kind> [<caption>]: <text>".
    const std::vector<std::string>& Shown() const { return shown_; }
    bool Done() const { return expected_.empty(); }
    // The options the last file dialog received.
    const ui::FileDialogOptions& LastFileOptions() const { return lastFile_; }

    int MessageDlg(const std::string& text, ui::MsgDlgType type, const ui::MsgDlgButtons& buttons) override;
    int MessageBox(const std::string& text, const std::string& caption, ui::MsgDlgType type,
                   const ui::MsgDlgButtons& buttons) override;
    std::optional<std::string> SaveFile(const ui::FileDialogOptions& options) override;
    std::optional<std::string> OpenFile(const ui::FileDialogOptions& options) override;

private:
    struct Expected {
        enum Kind { Message, Save, Open } kind;
        std::string text;
        ui::MsgDlgType type = ui::mtInformation;
        std::optional<ui::MsgDlgButtons> buttons;
        int answer = 0;
        std::optional<std::string> file;
    };
    std::optional<std::string> FileDialog(Expected::Kind kind, const ui::FileDialogOptions& options);
    int Message(const std::string& shown, const std::string& text, ui::MsgDlgType type,
                const ui::MsgDlgButtons& buttons);

    std::deque<Expected> expected_;
    std::vector<std::string> shown_;
    ui::FileDialogOptions lastFile_;
};

class RecordingClipboard final : public ui::ClipboardService {
public:
    RecordingClipboard();
    ~RecordingClipboard() override;
    void SetText(const std::string& text) override { text_ = text; }
    std::string GetText() override { return text_; }

private:
    std::string text_;
};

class RecordingShell final : public ui::ShellService {
public:
    explicit RecordingShell(int result = ui::SE_OK);
    ~RecordingShell() override;
    int OpenDocument(const std::string& path) override {
        opened.push_back(path);
        return result;
    }
    int result;
    std::vector<std::string> opened;
};

}  // namespace testsupport
