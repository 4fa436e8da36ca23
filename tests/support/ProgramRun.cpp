/*
 * Prepares an environment for a child program, starts it with QProcess, waits for its end and
 * turns the outcome into an exit code and two texts.
 */
#include "support/ProgramRun.h"

#include <QProcess>

#include "support/FileSizeLimit.h"

namespace testsupport {

QProcessEnvironment IsolatedEnvironment(const QString& home) {
    // Starts from the test's own environment, so variables such as PATH remain.
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.remove("VORLA_SETTINGS");
    return env;
}

ProgramRun RunProgramAt(const std::string& path, const QStringList& args, const QProcessEnvironment& env, int timeoutMs,
                        const QString& workingDirectory, ProgramLimits limits) {
    QProcess p;
    p.setProcessEnvironment(env);
    // The modifier runs in the child before the program starts, so the limit does not touch the
    // test process.
    if (const std::size_t bytes = limits.fileSizeLimit)
        p.setChildProcessModifier([bytes] { FileSizeLimit::ApplyInChild(bytes); });
    if (!workingDirectory.isEmpty()) p.setWorkingDirectory(workingDirectory);
    p.start(QString::fromStdString(path), args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        // Waits again so that the killed process has ended before QProcess is destroyed. What it
        // had printed is dropped and `err` carries Qt's error text.
        p.waitForFinished();
        return {-2, "", p.errorString().toStdString()};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

}  // namespace testsupport
