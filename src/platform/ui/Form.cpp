/*
 * Runs a window's life: showing, focus, keys and closing. The close button, reject and Close meet
 * in Close; a modal form goes on through SetModalResult and FinishModal, a modeless one acts on
 * the chosen action itself. Both ask RunClose, where the handlers may refuse. While ShowModal
 * waits in exec, inModal_ tells the two cases apart and freeAfterModal_ carries a request to free
 * the form until exec has returned.
 */
#include "platform/ui/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

#include "platform/ui/Application.h"

namespace ui {

Form::Form(Component* owner, const std::string& name) : QDialog(owner) {
    if (!name.empty()) setObjectName(QString::fromStdString(name));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    App();  // the key-preview filter must be in place before the first key
}

// Left to the base class, the controls would be deleted after owned_ was already gone. The owned
// objects then go last to first, so one made with the help of an earlier one is released before
// it.
Form::~Form() {
    // The controls go first: they let go of the data sources they observe.
    const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) delete w;
    while (!owned_.empty()) owned_.pop_back();
}

std::string Form::Caption() const { return windowTitle().toStdString(); }
void Form::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }
void Form::SetClientSize(int width, int height) { resize(width, height); }

int Form::ShowModal() {
    modalResult_ = mrNone;
    inModal_ = true;
    freeAfterModal_ = false;
    setModal(true);
    const int result = exec();
    inModal_ = false;
    setModal(false);
    modalResult_ = result;
    // Deletion waits for the event loop, since the caller may still read the form after getting
    // the result.
    if (freeAfterModal_) deleteLater();
    return result;
}

void Form::Show() {
    show();
    raise();
    activateWindow();
}

void Form::SetModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone && inModal_) FinishModal();
}

void Form::FinishModal() {
    const int result = modalResult_;
    const CloseAction action = RunClose();
    if (action == caNone) {
        // The refused result is forgotten and exec keeps running, so a later result starts the
        // closing afresh.
        modalResult_ = mrNone;
        return;
    }
    if (action == caFree) freeAfterModal_ = true;
    done(result);
}

void Form::Close() {
    if (inModal_) {
        SetModalResult(mrCancel);
        return;
    }
    switch (RunClose()) {
    case caNone: break;
    case caHide: hide(); break;
    case caMinimize: showMinimized(); break;
    case caFree:
        // The call may come from one of the form's own controls or handlers, which must finish
        // before the form is deleted.
        hide();
        deleteLater();
        break;
    }
}

CloseAction Form::RunClose() {
    bool canClose = true;
    if (OnCloseQuery) Guard([&] { OnCloseQuery(canClose); });
    if (!canClose) return caNone;
    CloseAction action = caHide;
    if (OnClose) {
        // Cleared only when the handler returns normally; an exception caught by Guard leaves it
        // true.
        bool failed = true;
        Guard([&] {
            OnClose(action);
            failed = false;
        });
        // A close handler that failed keeps the window open.
        if (failed) action = caNone;
    }
    return action;
}

QWidget* Form::ActiveControl() const {
    QWidget* f = QApplication::focusWidget();
    if (f && f->window() == this) return f;
    f = focusWidget();
    return f && f->hasFocus() ? f : nullptr;
}

void Form::SetActiveControl(QWidget* control) {
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* f = ActiveControl()) f->clearFocus();
}

void Form::SelectNext(bool forward) { focusNextPrevChild(forward); }

// Links neighbours in pairs: A, B, C gives A to B, then B to C.
void Form::SetTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* prev = nullptr;
    for (QWidget* w : controls) {
        if (prev) QWidget::setTabOrder(prev, w);
        prev = w;
    }
}

bool Form::PreviewKey(QKeyEvent* event) { return DispatchKey(event, OnKeyDown, OnKeyPress); }

void Form::showEvent(QShowEvent* event) {
    // A spontaneous event comes from the window system, as when a minimised window is restored. It
    // must neither move the window again nor run OnShow.
    if (!event->spontaneous()) {
        if (position == Position::ScreenCenter && !isMinimized()) {
            if (QScreen* s = screen()) {
                // The frame with its title bar is centred, in the screen area left free by panels.
                // A frame of 800 by 600 in 1920 by 1040 starts at 560, 220.
                QRect r = frameGeometry();
                r.moveCenter(s->availableGeometry().center());
                move(r.topLeft());
            }
        }
        if (OnShow) Guard(OnShow);
    }
    QDialog::showEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
    // The window's close button: the same road as Close().
    event->ignore();
    Close();
}

void Form::keyPressEvent(QKeyEvent* event) {
    // No dialog defaults: Esc and Enter do what the form's menus and key
    // handlers say, nothing else.
    QWidget::keyPressEvent(event);
}

void Form::reject() {
    // Reached only through the window system; closing goes through Close().
    Close();
}

void Form::changeEvent(QEvent* event) {
    // The event comes on losing activation too, hence the isActiveWindow test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && OnActivate) Guard(OnActivate);
    QDialog::changeEvent(event);
}

}  // namespace ui
