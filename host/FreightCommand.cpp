#include "host/FreightCommand.h"

#include <QApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace host {

namespace {

using ExFechamentoFrete = void (*)(void*, bool);

QWidget* ShownList() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == "F_FechamentoFreteVendas") return w;
    return nullptr;
}

// Waits for the list to show, draws it into the file and closes it.
void ScheduleScreenshot(const std::string& file, std::shared_ptr<bool> done) {
    QTimer::singleShot(50, [file, done] {
        QWidget* list = ShownList();
        if (!list) {
            ScheduleScreenshot(file, done);
            return;
        }
        QApplication::processEvents();
        if (!list->grab().save(QString::fromStdString(file), "PNG"))
            std::fprintf(stderr, "vorla-host: cannot write %s\n", file.c_str());
        *done = true;
        list->close();
    });
}

}  // namespace

const char* FreightUsage() { return "vorla-host freight [--modeless] [--screenshot FILE.png]"; }

std::optional<FreightRequest> ParseFreightArgs(const std::vector<std::string>& args, std::string& error) {
    FreightRequest r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--modeless") {
            r.modeless = true;
        } else if (args[i] == "--screenshot" && i + 1 < args.size() && !args[i + 1].empty()) {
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
    auto done = std::make_shared<bool>(false);
    if (!request.screenshot.empty()) ScheduleScreenshot(request.screenshot, done);
    ex(nullptr, !request.modeless);
    if (request.modeless) {
        // The modeless list only hides when closed: wait until it is hidden.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!ShownList() && (request.screenshot.empty() || *done)) loop.quit();
        });
        poll.start(100);
        loop.exec();
    }
    return request.screenshot.empty() || *done ? 0 : 1;
}

}  // namespace host
