#pragma once
// The steps a freight command takes on the module's windows once the list
// shows: filter and search, the current row, the presses, the screenshot and
// the closing. They run from a timer inside whichever event loop waits at the
// time (the modal list's, a detail's opened by a press), so a press that
// opens a modal window does not hold the next step back. The host knows the
// module's windows only by the object names of their parts.
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

#include "host/FreightCommand.h"

namespace host {

class FreightScript {
public:
    explicit FreightScript(FreightRequest request);
    FreightScript(const FreightScript&) = delete;
    FreightScript& operator=(const FreightScript&) = delete;

    // Starts waiting for the list.
    void Start();

    // Whether a window is one the command waits on (the list, or a window a
    // press opened): an unattended run leaves those alone.
    bool Awaited(QWidget* w) const;
    // From the screenshot on, the windows are being closed.
    bool Closing() const { return stage_ == Stage::Close; }
    // A press is running: the messages it brings up are part of it.
    bool Pressing() const { return pressing_; }

    // The press running, or the last one that ran, when the list went away
    // during the presses; empty when it did not.
    std::string PressThatClosedTheList() const;

    bool Failed() const { return failed_; }
    bool ShotTaken() const { return shotTaken_; }
    bool ShotWritten() const { return shotWritten_; }

    static bool IsList(const QWidget* w);
    static QWidget* ShownList();

private:
    enum class Stage { WaitList, Filter, Select, Press, WaitPress, Shot, Close, Done };

    // What a press can reach on a window: its shown buttons and tabs, and its
    // menu items, each with its name and its caption as the user reads it.
    struct Pressable {
        QObject* object;
        std::string name;
        std::string caption;
        bool menuItem;
    };
    static std::vector<Pressable> Pressables(QWidget* top);

    void Tick();
    void Filter(QWidget* list);
    void Select(QWidget* list);
    void Press(const std::string& name);
    void WaitPress();
    void Shot();
    QPixmap Picture(QWidget* top) const;
    void CloseWindows();
    void Fail(const std::string& message);
    QWidget* Top() const;

    FreightRequest request_;
    Stage stage_ = Stage::WaitList;
    QTimer timer_;
    std::size_t next_ = 0;                   // the next press
    std::vector<QPointer<QWidget>> opened_;  // windows the presses opened
    QPointer<QWidget> before_;               // the window on top when the press began
    bool pressing_ = false;
    std::shared_ptr<bool> pressDone_;  // the pressed action returned
    int waited_ = 0;                   // ticks spent on the current step
    QPointer<QWidget> closing_;        // the window asked to close last
    bool failed_ = false;
    bool shotTaken_ = false;
    bool shotWritten_ = false;
};

}  // namespace host
