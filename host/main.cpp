// vorla-host: a small host application for the module. It reads its command
// line, picks the Qt platform (off screen when no display is reachable and no
// window is needed), creates the Qt application, opens the embedded database
// of its data folder, leaves its connection parameters for the module, loads
// the module, hands it the session through DBSync, does what the command line
// asks, calls LibExit and unloads the module before the Qt application goes.
#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/CertificatePrint.h"
#include "host/CnabCommand.h"
#include "host/ContractsCommand.h"
#include "host/FailureText.h"
#include "host/FreightCommand.h"
#include "host/HostOptions.h"
#include "host/HostSession.h"
#include "host/ModuleLoader.h"
#include "host/OutboxCommand.h"
#include "host/Platform.h"
#include "host/SlipsCommand.h"
#include "host/UnattendedWindows.h"

namespace {

bool verbose = false;

// Qt's own diagnostics (the runtime folder, size hints of the platform) are
// for developers: they reach stderr only with --verbose.
// A fatal one (Qt cannot start its platform) ends the host with its text and
// exit code 1 instead of Qt's abort.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "vorla-host: %s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (!verbose && type != QtCriticalMsg) return;
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void printInfo(const host::ModuleLoader& module, host::HostSession& session, int language,
               const std::vector<std::string>& handedOver) {
    std::printf("module: %s\n", module.Path().c_str());
    std::printf("exports:\n");
    for (const auto& name : module.Exports()) std::printf("  %s\n", name.c_str());
    std::printf("session: %s\n", session.DatabasePath().c_str());
    std::printf("  user: %s\n", session.User().c_str());
    std::printf("  company: %lld\n", static_cast<long long>(session.Company()));
    std::printf("  language: %d\n", language);
    std::printf("  parameters taken by DBSync:");
    for (const auto& name : handedOver) std::printf(" %s;", name.c_str());
    std::printf("\n");
}

int run(const host::HostOptions& options) {
    const std::string dataDir = options.dataDir.empty() ? host::DefaultDataDir() : options.dataDir;
    host::HostSession session(dataDir);
    const auto handedOver = session.WriteConnectionParameters(options.language);

    host::ModuleLoader module(host::DefaultModulePath());
    // An exception of the module lives in the module's code: its text is
    // copied while the module is still loaded, and the module frees its
    // instances before it is unloaded, also after a failure.
    std::string failure;
    int result = 0;
    try {
        module.DBSync(session.Handle());
        if (session.PendingParameterRows() != 0)
            throw std::runtime_error("the module did not take the connection parameters");
        auto symbol = [&](const char* name) { return module.Symbol(name); };
        if (options.command == "info") printInfo(module, session, options.language, handedOver);
        if (options.print) result = host::RunPrint(*options.print, symbol, session.Handle());
        if (options.freight) result = host::RunFreight(*options.freight, symbol);
    } catch (const std::exception& e) {
        failure = host::FailureText(e);
    } catch (...) {
        failure = "unexpected error in the module";
    }
    if (!failure.empty()) {
        try {
            module.LibExit();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "vorla-host: LibExit: %s\n", host::FailureText(e).c_str());
        }
        throw std::runtime_error(failure);
    }
    try {
        module.LibExit();
    } catch (const std::exception& e) {
        throw std::runtime_error("LibExit: " + host::FailureText(e));
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the user's file size limit (ulimit -f) is a failing write,
    // told with its file like a full disk, and the file being written is
    // removed: the signal's default would end the host without a word and
    // leave it behind.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<host::HostOptions> options = host::ParseHostOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "vorla-host: %s\n%s", error.c_str(), host::HostUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(host::HostUsage(), stdout);
        return 0;
    }
    // Bank files need neither a window system, the database nor the module.
    if (options->command == "cnab") return host::RunCnab(options->commandArgs);
    // Nor do the contracts: the host registers them as the module's start-up does,
    // with the namespaces of the deployment's settings.
    if (options->command == "contracts") return host::RunContracts(options->commandArgs);
    verbose = options->verbose;
    host::ShowStatements(verbose);
    // The queued e-mails are read from the database alone.
    if (options->outbox) {
        try {
            return host::RunOutbox(*options->outbox,
                                   options->dataDir.empty() ? host::DefaultDataDir() : options->dataDir);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "vorla-host: %s\n", host::FailureText(e).c_str());
            return 1;
        }
    }
    host::UnattendedWindows::WriteWholeTexts(verbose);
    if (!host::ChoosePlatform(options->NeedsWindow(), error)) {
        std::fprintf(stderr, "vorla-host: %s\n", error.c_str());
        return 1;
    }
    qInstallMessageHandler(QtMessages);
    QApplication app(argc, argv);
    host::ReleaseDisplayProbe();
    try {
        // Slips are drawn by the host's own copy of the engine: no database, no module.
        if (options->slips) return host::RunSlips(*options->slips);
        return run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: %s\n", host::FailureText(e).c_str());
    } catch (...) {
        std::fprintf(stderr, "vorla-host: unexpected error\n");
    }
    return 1;
}
