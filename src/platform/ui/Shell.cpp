/*
 * Opens documents with the desktop's associated program, unless SetShellService has put another
 * service in front.
 */
#include "platform/ui/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ui {

namespace {

class DesktopShell final : public ShellService {
public:
    int OpenDocument(const std::string& path) override {
        const QFileInfo info(QString::fromStdString(path));
        // The folder is tested first: in a missing folder the file is missing too, and the less
        // exact code would be returned.
        if (!info.dir().exists()) return SE_ERR_PNF;
        if (!info.exists()) return SE_ERR_FNF;
        if (!info.isReadable()) return SE_ERR_ACCESSDENIED;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? SE_OK : SE_ERR_NOASSOC;
    }
};

ShellService* g_service = nullptr;

}  // namespace

ShellService& Shell() {
    static DesktopShell desktop;
    return g_service ? *g_service : desktop;
}

void SetShellService(ShellService* service) { g_service = service; }

}  // namespace ui
