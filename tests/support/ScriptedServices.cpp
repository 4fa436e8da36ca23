/*
 * Stands in for the dialog, clipboard and shell services while a test runs, each object
 * registering itself when built and clearing the registration when destroyed. For dialogs, the
 * test first queues what it expects; each dialog the program opens is then compared with the front
 * of that queue and gets the answer scripted there. Order therefore counts, across messages and
 * file dialogs alike. A dialog that does not fit fails the test and is answered as if the user had
 * cancelled.
 */
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {
const char* TypeName(ui::MsgDlgType t) {
    switch (t) {
    case ui::mtWarning: return "warning";
    case ui::mtError: return "error";
    case ui::mtInformation: return "information";
    case ui::mtConfirmation: return "confirmation";
    case ui::mtCustom: return "custom";
    }
    return "?";
}
}  // namespace

ScriptedDialogs::ScriptedDialogs() { ui::SetDialogService(this); }

// Whatever is still queued at the end was never asked for, and each such entry fails the test.
ScriptedDialogs::~ScriptedDialogs() {
    ui::SetDialogService(nullptr);
    for (const auto& e : expected_) ADD_FAILURE() << "expected dialog never shown: " << e.text;
}

// Without `buttons`, any set of buttons is accepted. Returning the object lets expectations be
// chained in the order they should appear.
ScriptedDialogs& ScriptedDialogs::ExpectMessage(const std::string& text, ui::MsgDlgType type, int answer,
                                                std::optional<ui::MsgDlgButtons> buttons) {
    expected_.push_back({Expected::Message, text, type, std::move(buttons), answer, std::nullopt});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectSave(std::optional<std::string> answer, const std::string& title) {
    // Only the kind, the title and the file are read for a file dialog; the type and the 0 just
    // fill the message fields. An empty answer (nullopt) plays the user who cancels.
    expected_.push_back({Expected::Save, title, ui::mtCustom, std::nullopt, 0, std::move(answer)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectOpen(std::optional<std::string> answer, const std::string& title) {
    expected_.push_back({Expected::Open, title, ui::mtCustom, std::nullopt, 0, std::move(answer)});
    return *this;
}

int ScriptedDialogs::MessageDlg(const std::string& text, ui::MsgDlgType type, const ui::MsgDlgButtons& buttons) {
    // The caption goes only into the recorded line; the expectation is compared with the bare
    // text.
    return Message(std::string(TypeName(type)) + ": " + text, text, type, buttons);
}

int ScriptedDialogs::MessageBox(const std::string& text, const std::string& caption, ui::MsgDlgType type,
                                const ui::MsgDlgButtons& buttons) {
    return Message(std::string(TypeName(type)) + " [" + caption + "]: " + text, text, type, buttons);
}

int ScriptedDialogs::Message(const std::string& shown, const std::string& text, ui::MsgDlgType type,
                             const ui::MsgDlgButtons& buttons) {
    // Recorded before the check, so unexpected dialogs are in the list too.
    shown_.push_back(shown);
    // On a mismatch of kind the expectation stays in the queue, so it can still match a later
    // dialog or be reported by the destructor.
    if (expected_.empty() || expected_.front().kind != Expected::Message) {
        ADD_FAILURE() << "unexpected " << TypeName(type) << " dialog: " << text;
        return ui::mrCancel;
    }
    // A copy, because pop_front destroys the element that front() refers to.
    const Expected e = expected_.front();
    expected_.pop_front();
    EXPECT_EQ(text, e.text) << "dialog text";
    // Compared by name so that a failure shows words instead of enum numbers.
    EXPECT_EQ(TypeName(type), std::string(TypeName(e.type))) << "dialog type of: " << text;
    if (e.buttons) {
        EXPECT_EQ(buttons, *e.buttons) << "buttons of: " << text;
    }
    return e.answer;
}

std::optional<std::string> ScriptedDialogs::FileDialog(Expected::Kind kind, const ui::FileDialogOptions& options) {
    const char* name = kind == Expected::Save ? "save" : "open";
    shown_.push_back(std::string(name) + ": " + options.title);
    // Keeps the options of the latest file dialog, even of an unexpected one.
    lastFile_ = options;
    if (expected_.empty() || expected_.front().kind != kind) {
        ADD_FAILURE() << "unexpected " << name << " dialog: " << options.title;
        return std::nullopt;
    }
    const Expected e = expected_.front();
    expected_.pop_front();
    // An empty expected title accepts any title.
    if (!e.text.empty()) {
        EXPECT_EQ(options.title, e.text);
    }
    return e.file;
}

std::optional<std::string> ScriptedDialogs::SaveFile(const ui::FileDialogOptions& options) {
    return FileDialog(Expected::Save, options);
}

std::optional<std::string> ScriptedDialogs::OpenFile(const ui::FileDialogOptions& options) {
    return FileDialog(Expected::Open, options);
}

// The destructor sets null and does not bring back an earlier service, so two of these should not
// overlap in life.
RecordingClipboard::RecordingClipboard() { ui::SetClipboardService(this); }
RecordingClipboard::~RecordingClipboard() { ui::SetClipboardService(nullptr); }

RecordingShell::RecordingShell(int r) : result(r) { ui::SetShellService(this); }
RecordingShell::~RecordingShell() { ui::SetShellService(nullptr); }

}  // namespace testsupport
