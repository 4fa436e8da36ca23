#pragma once
// Answers the module's modal windows when nobody is there to: a message box,
// the error form or any other dialog the module shows while the host runs a
// command unattended (a print or a screenshot without a screen). Each one's
// text goes to stderr and its default button is pressed (stderr says which:
// `vorla-host: answered "Não"`), so that the command ends instead of waiting
// for ever.
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace host {

class UnattendedWindows {
public:
    // `awaited` tells the windows the command itself waits on (the modal
    // freight list of a screenshot run and what its presses opened): those
    // are left alone. While `closing` says the command is closing its windows
    // again, the question whether to save what they hold is answered "Não"
    // and not counted: nothing the command did not ask for is written.
    // While `expected` says so, the command itself brought the windows up (a
    // press of the freight command asks a question, tells its outcome): they
    // are answered and told as any other, but only an error among them counts.
    explicit UnattendedWindows(std::function<bool(QWidget*)> awaited = {}, std::function<bool()> closing = {},
                               std::function<bool()> expected = {});
    UnattendedWindows(const UnattendedWindows&) = delete;
    UnattendedWindows& operator=(const UnattendedWindows&) = delete;

    // How many windows were answered that the command did not expect, and how
    // many of all answered reported an error (an error message or the error form).
    int Answered() const { return answered_; }
    int Errors() const { return errors_; }

    // True on a platform where nobody can see a window (offscreen, minimal).
    static bool NobodyCanSee();

    // The text boxes of a window (the error form's technical text) may hold
    // a statement after their first line: it is written only when asked
    // (--verbose).
    static void WriteWholeTexts(bool whole);

private:
    void answerActiveWindow();

    std::function<bool(QWidget*)> awaited_;
    std::function<bool()> closing_;
    std::function<bool()> expected_;
    QTimer timer_;
    int answered_ = 0;
    int errors_ = 0;
    QPointer<QWidget> last_;  // the window answered last, and how often
    int presses_ = 0;
};

}  // namespace host
