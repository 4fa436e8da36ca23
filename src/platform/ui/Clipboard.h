#pragma once
// The clipboard behind a small service, so that tests read what a form copied
// without touching the desktop's clipboard.
#include <string>

namespace ui {

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;
};

ClipboardService& Clipboard();
// Installs a service (not owned); nullptr puts the Qt one back.
void SetClipboardService(ClipboardService* service);

}  // namespace ui
