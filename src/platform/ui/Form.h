#pragma once
// A window of the module. Modal (ShowModal returns the modal result) or
// modeless (Show); closing hides the form unless its close handler decides
// otherwise. Handlers run through the application's guard.
#include <QDialog>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs/Dialogs.h"
#include "platform/ui/Keys.h"

namespace ui {

using Component = QWidget;

enum CloseAction { caNone, caHide, caFree, caMinimize };
enum class Position { Default, ScreenCenter };

class Form : public QDialog {
public:
    explicit Form(Component* owner = nullptr, const std::string& name = {});
    ~Form() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetClientSize(int width, int height);
    Position position = Position::ScreenCenter;

    // Shows the form modally; returns its modal result.
    int ShowModal();
    void Show();
    void Hide() { hide(); }
    // Asks the form to close: a modal form ends with mrCancel; a modeless one
    // runs its close handlers and hides (or frees itself, or stays).
    void Close();
    bool Visible() const { return isVisible(); }
    bool Modal() const { return inModal_; }

    int ModalResult() const { return modalResult_; }
    // A non-zero result ends a modal showing (unless the close handler says caNone).
    void SetModalResult(int result);

    // The control that has the focus inside this form, or nullptr.
    QWidget* ActiveControl() const;
    // Focuses a control; nullptr takes the focus away from every control, so
    // that the one that had it finishes its edit.
    void SetActiveControl(QWidget* control);
    // Moves the focus to the next (or previous) control in tab order.
    void SelectNext(bool forward = true);
    // Sets the tab order of the controls given, in that order.
    static void SetTabOrder(std::initializer_list<QWidget*> controls);

    bool KeyPreview = false;

    std::function<void()> OnShow;
    std::function<void()> OnActivate;
    std::function<void(bool& canClose)> OnCloseQuery;
    std::function<void(CloseAction& action)> OnClose;
    KeyDownHandler OnKeyDown;
    KeyPressHandler OnKeyPress;

    // An object the form's controls work on (a query, a data source), kept
    // until the form is destroyed and freed after its controls.
    template <class T, class... Args>
    T* Own(Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        owned_.push_back(object);
        return object.get();
    }

    // Called by the key-preview filter; true when a handler swallowed the key.
    bool PreviewKey(QKeyEvent* event);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    // Runs the close handlers; the action they chose.
    CloseAction RunClose();
    void FinishModal();

    std::vector<std::shared_ptr<void>> owned_;
    int modalResult_ = mrNone;
    bool inModal_ = false;
    bool closing_ = false;
    bool freeAfterModal_ = false;
};

}  // namespace ui
