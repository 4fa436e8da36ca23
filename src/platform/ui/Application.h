#pragma once
// The module's application object: it owns the module's long-lived forms,
// holds the exception handler, and runs every event handler through one
// guard so that no exception ever reaches Qt's event loop.
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;

namespace ui {

class Form;

using ExceptionHandler = std::function<void(const std::exception&)>;

class Application {
public:
    static Application& Instance();

    // The handler that shows unexpected exceptions (the error form). Without
    // one, an error dialog with the exception's text is shown.
    void SetOnException(ExceptionHandler handler) { onException_ = std::move(handler); }
    const ExceptionHandler& OnException() const { return onException_; }
    // Hands an exception to the handler. Never throws.
    void HandleException(const std::exception& e) noexcept;

    // Runs an event handler: the silent abort ends it quietly, any other
    // exception goes to the handler.
    void Guard(const std::function<void()>& handler) noexcept;

    // Lets Qt handle the events waiting in the queue (repaints included).
    void ProcessMessages();

    // Forms that live until the module is unloaded.
    Form* Own(std::unique_ptr<Form> form);
    void FreeForms();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    Application();
    ~Application();

    ExceptionHandler onException_;
    std::vector<QPointer<Form>> forms_;
    std::unique_ptr<QObject> keyFilter_;
};

inline Application& App() { return Application::Instance(); }
inline void Guard(const std::function<void()>& handler) noexcept { App().Guard(handler); }

// The hourglass cursor while an object of this type lives.
class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace ui
