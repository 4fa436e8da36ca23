#include "host/FreightCommand.h"

#include "host/UnattendedWindows.h"

#include <QApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace host {

namespace {

using ExFechamentoFrete = void (*)(void*, bool);

bool IsList(const QWidget* w) { return w && w->objectName() == "F_FechamentoFreteVendas"; }

QWidget* ShownList() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && IsList(w)) return w;
    return nullptr;
}

struct Screenshot {
    bool taken = false;
    bool written = false;
};

// Waits for the list to show with no other window of the module over it,
// draws it into the file and closes it. Only while an event loop waits on the
// list: the modal list's own, once the list is the active modal window, or
// the host's for the modeless list. A modal list closed while it is still
// being shown (the module lets events through then, or an error window's
// loop is still ending) would leave its loop waiting for ever.
void ScheduleScreenshot(const std::string& file, bool modalList, std::shared_ptr<Screenshot> shot) {
    QTimer::singleShot(50, [file, modalList, shot] {
        QWidget* list = ShownList();
        QWidget* modal = QApplication::activeModalWidget();
        const bool listWaits = modalList ? modal == list : modal == nullptr;
        if (!list || !listWaits || QThread::currentThread()->loopLevel() == 0) {
            ScheduleScreenshot(file, modalList, shot);
            return;
        }
        QApplication::processEvents();
        shot->written = list->grab().save(QString::fromStdString(file), "PNG");
        if (!shot->written) std::fprintf(stderr, "vorla-host: cannot write %s\n", file.c_str());
        shot->taken = true;
        list->close();
    });
}

}  // namespace

std::optional<FreightRequest> ParseFreightArgs(const std::vector<std::string>& args, std::string& error) {
    FreightRequest r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--modeless") {
            r.modeless = true;
        } else if (args[i] == "--screenshot") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            r.screenshot = args[++i];
        } else {
            error = "unexpected argument " + args[i];
            return std::nullopt;
        }
    }
    return r;
}

int RunFreight(const FreightRequest& request, const std::function<void*(const char*)>& symbol) {
    auto ex = reinterpret_cast<ExFechamentoFrete>(symbol("Ex_F_FechamentoFreteVendas"));
    if (!ex) throw std::runtime_error("the module has no Ex_F_FechamentoFreteVendas");
    const bool screenshot = !request.screenshot.empty();
    auto shot = std::make_shared<Screenshot>();
    std::unique_ptr<UnattendedWindows> unattended;
    if (screenshot) {
        unattended = std::make_unique<UnattendedWindows>(IsList);
        ScheduleScreenshot(request.screenshot, !request.modeless, shot);
    }
    ex(nullptr, !request.modeless);
    if (request.modeless) {
        // The modeless list shows before the export returns and only hides
        // when closed: wait until it is hidden.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!ShownList()) loop.quit();
        });
        poll.start(100);
        loop.exec();
    }
    if (!screenshot) return 0;
    int result = 0;
    if (!shot->taken) {
        std::fprintf(stderr, "vorla-host: the list did not show; no screenshot was taken\n");
        result = 1;
    } else if (!shot->written) {
        result = 1;
    }
    if (unattended->Answered() > 0) {
        std::fprintf(stderr, "vorla-host: the module showed %d window(s) that were answered unattended\n",
                     unattended->Answered());
        result = 1;
    }
    return result;
}

}  // namespace host
