/*
 * Reads the freight command's arguments and runs the module's freight-closing export while a
 * FreightScript works the windows. ParseFreightArgs checks the form of the values without looking
 * at the list; RunFreight then starts the script's timer and calls the export. For a screenshot
 * run it also sets up an UnattendedWindows, which asks the script about windows through callbacks.
 * The exit code is put together from both objects once the list has closed.
 */
#include "host/FreightCommand.h"

#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "freight/ExFechamentoFrete.h"
#include "host/FreightScript.h"
#include "host/UnattendedWindows.h"

namespace host {

namespace {

using ExFechamentoFrete = decltype(&Ex_F_FechamentoFreteVendas);

// The limit of 12 digits keeps the number well inside 64 bits, so toLongLong in ParseDay can't
// overflow.
bool AllDigits(const std::string& s) {
    return !s.empty() && s.size() <= 12 && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::optional<QDate> ParseDay(const std::string& text, const QDate& today) {
    const QString t = QString::fromStdString(text).trimmed();
    if (t.startsWith('-') && AllDigits(t.mid(1).toStdString())) {
        // With today at 05/03/2024, "-7" gives 27/02/2024. Counts above 100000 are refused, and
        // "-0" is today.
        const qint64 days = t.mid(1).toLongLong();
        if (days > 100000) return std::nullopt;
        return today.addDays(-days);
    }
    for (const char* format : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, format);
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

std::optional<FreightRequest> ParseFreightArgs(const std::vector<std::string>& args, std::string& error) {
    FreightRequest r;
    // A repeated option replaces its earlier value, except --press, which adds to the list in the
    // order given.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--modeless") {
            r.modeless = true;
            continue;
        }
        if (a != "--screenshot" && a != "--status" && a != "--from" && a != "--to" && a != "--select" &&
            a != "--press" && a != "--carrier") {
            error = "unexpected argument " + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = a == "--screenshot" ? "--screenshot needs a file name" : a + " needs a value";
            return std::nullopt;
        }
        // Steps over the value so that the loop doesn't read it as an option. Values may start
        // with a dash, as in --from -7.
        const std::string& v = args[++i];
        if (a == "--screenshot") {
            r.screenshot = v;
        } else if (a == "--status") {
            if (v != "pending" && v != "closed" && v != "all") {
                error = "--status must be pending, closed or all";
                return std::nullopt;
            }
            r.status = v;
        } else if (a == "--from" || a == "--to") {
            const std::optional<QDate> day = ParseDay(v, QDate::currentDate());
            if (!day) {
                error = a + " needs a date (dd/mm/yyyy or yyyy-mm-dd) or -N (N days before today)";
                return std::nullopt;
            }
            (a == "--from" ? r.from : r.to) = day;
        } else if (a == "--carrier") {
            if (!AllDigits(v)) {
                error = "--carrier needs a carrier's code";
                return std::nullopt;
            }
            r.carrier = v;
        } else if (a == "--select") {
            // "trip:42" is checked as "42" but stored whole, since the prefix tells a trip's id
            // from a romaneio's number later.
            const bool trip = v.rfind("trip:", 0) == 0;
            if (!AllDigits(trip ? v.substr(5) : v)) {
                error = "--select needs a romaneio's number or trip:ID";
                return std::nullopt;
            }
            r.select = v;
        } else {
            r.presses.push_back(v);
        }
    }
    return r;
}

int RunFreight(const FreightRequest& request, const std::function<void*(const char*)>& symbol) {
    auto ex = reinterpret_cast<ExFechamentoFrete>(symbol("Ex_F_FechamentoFreteVendas"));
    if (!ex) throw std::runtime_error("the module has no Ex_F_FechamentoFreteVendas");
    const bool screenshot = !request.screenshot.empty();
    // Shared because the callbacks below hold the script too.
    auto script = std::make_shared<FreightScript>(request);
    std::unique_ptr<UnattendedWindows> unattended;
    if (screenshot)
        unattended = std::make_unique<UnattendedWindows>([script](QWidget* w) { return script->Awaited(w); },
                                                         [script] { return script->Closing(); },
                                                         [script] { return script->Pressing(); });
    // Must precede the export: a modal call returns only once the list closes, so the script has
    // to work from timer ticks inside that call.
    script->Start();
    ex(nullptr, !request.modeless);
    if (request.modeless) {
        // The modeless list shows before the export returns and only hides
        // when closed: wait until it is hidden.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!FreightScript::ShownList()) loop.quit();
        });
        poll.start(100);
        loop.exec();
    }
    int result = script->Failed() ? 1 : 0;
    // unattended exists only for a screenshot run, so this return also guards the uses below.
    if (!screenshot) return result;
    // A script failure has already been reported and counted, so this covers only a list that
    // closed, or never showed, before the picture.
    if (!script->ShotTaken() && !script->Failed()) {
        const std::string closer = script->PressThatClosedTheList();
        if (closer.empty()) std::fprintf(stderr, "vorla-host: the list did not show; no screenshot was taken\n");
        else
            std::fprintf(stderr, "vorla-host: the press %s closed the list; no screenshot was taken\n", closer.c_str());
        result = 1;
    }
    // An answered window fails the run even when the screenshot was written.
    if (unattended->Answered() > 0) {
        std::fprintf(stderr, "vorla-host: the module showed %d window(s) that were answered unattended\n",
                     unattended->Answered());
        result = 1;
    }
    if (unattended->Errors() > 0) {
        std::fprintf(stderr, "vorla-host: the module reported %d error(s)\n", unattended->Errors());
        result = 1;
    }
    return result;
}

}  // namespace host
