/*
 * Hands out the installed clipboard service, or one over Qt's clipboard while none is installed.
 */
#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ui {

namespace {

class QtClipboard final : public ClipboardService {
public:
    void SetText(const std::string& text) override {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    }
    std::string GetText() override { return QGuiApplication::clipboard()->text().toStdString(); }
};

// An installed service has to stay alive until this is reset, because Clipboard() returns a
// reference to it.
ClipboardService* g_service = nullptr;

}  // namespace

ClipboardService& Clipboard() {
    static QtClipboard qt;
    return g_service ? *g_service : qt;
}

void SetClipboardService(ClipboardService* service) { g_service = service; }

}  // namespace ui
