#pragma once
// Runs one of the built programs (vorla-host, the small test hosts) as a user
// would, in a home folder of the test's own, and keeps what it printed.
#include <QProcessEnvironment>
#include <QStringList>

#include <cstddef>
#include <string>

#include "support/TestPaths.h"

namespace testsupport {

struct ProgramRun {
    int exitCode;  // -1 when the program crashed, -2 when it did not start or end in time
    std::string out, err;
};

// The environment with HOME and the XDG folders under `home`, no settings
// file of the module and Qt drawing off screen.
QProcessEnvironment IsolatedEnvironment(const QString& home);

// What the program's process may not do.
struct ProgramLimits {
    // Bytes a file may grow to, as on a full disk, under `ulimit -f`: the
    // program must ignore SIGXFSZ itself to see a failing write (FileSizeLimit);
    // 0: no limit.
    std::size_t fileSizeLimit = 0;
};

// Runs the program at `path` with the arguments, in `workingDirectory` when
// one is given; waits at most `timeoutMs`.
ProgramRun RunProgramAt(const std::string& path, const QStringList& args, const QProcessEnvironment& env,
                        int timeoutMs = 60000, const QString& workingDirectory = {}, ProgramLimits limits = {});

// A program of the build's bin folder (the folder is known where the test
// program is compiled, hence inline).
inline ProgramRun RunProgram(const std::string& program, const QStringList& args, const QProcessEnvironment& env,
                             int timeoutMs = 60000, const QString& workingDirectory = {}, ProgramLimits limits = {}) {
    return RunProgramAt(binDir() + "/" + program, args, env, timeoutMs, workingDirectory, limits);
}

}  // namespace testsupport
