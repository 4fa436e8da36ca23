#pragma once
// What every control of the forms carries on top of its Qt widget: a name,
// enter/exit and key handlers run through the guard, and the usual
// enabled/visible/hint switches.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include <functional>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/Keys.h"

namespace ui {

// Caption with an accelerator ("&Sair") as the text of a label or a check
// box shows it (the & is kept for Qt's mnemonic).
inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

template <class Base>
class Control : public Base {
public:
    explicit Control(QWidget* parent, const std::string& name = {}) : Base(parent) {
        if (!name.empty()) this->setObjectName(Q(name));
    }

    std::string Name() const { return S(this->objectName()); }
    bool Enabled() const { return this->isEnabled(); }
    void SetEnabled(bool on) { this->setEnabled(on); }
    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool on) { this->setVisible(on); }
    std::string Hint() const { return S(this->toolTip()); }
    void SetHint(const std::string& hint) { this->setToolTip(Q(hint)); }
    bool CanFocus() const { return this->isEnabled() && this->isVisible() && this->focusPolicy() != Qt::NoFocus; }
    void SetFocus() { this->setFocus(Qt::OtherFocusReason); }

    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    KeyDownHandler OnKeyDown;
    KeyPressHandler OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (DispatchKey(event, OnKeyDown, OnKeyPress)) return;
        Base::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        Base::focusInEvent(event);
        if (OnEnter && IsControlFocusChange(event)) Guard(OnEnter);
    }
    void focusOutEvent(QFocusEvent* event) override {
        Base::focusOutEvent(event);
        if (IsControlFocusChange(event)) {
            ExitHook();
            if (OnExit) Guard(OnExit);
        }
    }
    // Data-aware controls hand their text to the field here, before OnExit.
    virtual void ExitHook() {}

    // Focus moving between controls of a form; not the window losing or
    // regaining activation, nor a pop-up menu opening.
    static bool IsControlFocusChange(const QFocusEvent* event) {
        return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    }
};

}  // namespace ui
