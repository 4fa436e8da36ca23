#pragma once
// The modal windows a test waits for. While a guard lives, a modal window
// that comes up with no test waiting for it fails the test and is closed at
// once: the test ends instead of waiting, until its time-out, for a person
// to answer it. Message and file dialogs go through ScriptedDialogs, which
// does the same for them; this is for the module's own forms shown modally.
//
//     const int ticket = ExpectedWindows::Await(matches);  // before the click that opens it
//     ... ExpectedWindows::Taken(ticket, window);          // the test works on it
//     ... ExpectedWindows::Dropped(ticket);                // or it never came
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

class ExpectedWindows {
public:
    ExpectedWindows();  // the guard of the running test
    ~ExpectedWindows();
    ExpectedWindows(const ExpectedWindows&) = delete;
    ExpectedWindows& operator=(const ExpectedWindows&) = delete;

    // A window the test waits for: a modal window that `matches` is left
    // alone until the ticket is taken or dropped. 0 when no guard lives.
    static int Await(std::function<bool(QWidget*)> matches);
    // The test works on the window: it is expected until it hides.
    static void Taken(int ticket, QWidget* window);
    // The test waits no longer.
    static void Dropped(int ticket);

    // The windows closed because nobody waited for them: "name \"title\""
    // (the object's name, else its class).
    const std::vector<std::string>& Unexpected() const { return unexpected_; }

private:
    // Lets go of a taken window when it hides.
    class HideWatch : public QObject {
    public:
        explicit HideWatch(ExpectedWindows& owner) : owner_(owner) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        ExpectedWindows& owner_;
    };

    void Check();

    static ExpectedWindows* current_;
    QTimer timer_;
    int nextTicket_ = 1;
    std::map<int, std::function<bool(QWidget*)>> awaited_;
    std::vector<QPointer<QWidget>> taken_;
    std::vector<std::string> unexpected_;
    QPointer<QWidget> closed_;  // the last window closed as unexpected
    HideWatch hideWatch_{*this};
};

}  // namespace testsupport
