#include "platform/ui/Application.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/LeftToExit.h"
#include "platform/ui/Form.h"

namespace ui {

namespace {

// Key preview: a form with KeyPreview sees every key before the focused
// control does.
class KeyPreviewFilter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        // Only the first delivery: Qt passes an ignored key on to the parents.
        QWidget* focus = QApplication::focusWidget();
        if (focus ? w != focus : !w->isWindow()) return false;
        auto* form = dynamic_cast<Form*>(w->window());
        if (!form || !form->KeyPreview) return false;
        return form->PreviewKey(static_cast<QKeyEvent*>(event));
    }
};

}  // namespace

Application& Application::Instance() {
    static Application app;
    return app;
}

Application::Application() {
    if (qApp) {
        keyFilter_ = std::make_unique<KeyPreviewFilter>();
        qApp->installEventFilter(keyFilter_.get());
    }
}

Application::~Application() {
    if (qApp && keyFilter_) qApp->removeEventFilter(keyFilter_.get());
}

void Application::HandleException(const std::exception& e) noexcept {
    try {
        if (onException_) onException_(e);
        else MessageDlg(e.what(), mtError, {mbOK});
    } catch (...) {
        // The handler itself failed; there is nobody left to tell.
    }
}

void Application::Guard(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        HandleException(e);
    } catch (...) {
        HandleException(rtl::Exception("Erro desconhecido"));
    }
}

void Application::ProcessMessages() { QCoreApplication::processEvents(); }

Form* Application::Own(std::unique_ptr<Form> form) {
    forms_.emplace_back(form.release());
    return forms_.back().data();
}

void Application::FreeForms() {
    // Without the Qt application the windows cannot be freed; the process is
    // ending.
    if (!QCoreApplication::instance()) {
        for (const auto& form : forms_) rtl::LeftToExit(form.data());
        forms_.clear();
        return;
    }
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) delete it->data();
    forms_.clear();
}

HourglassCursor::HourglassCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
HourglassCursor::~HourglassCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace ui
