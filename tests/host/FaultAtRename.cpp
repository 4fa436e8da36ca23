// Preloaded into a program (LD_PRELOAD), acts once, at its rename(2) of a
// file to the name VORLA_FAULT_RENAME_TO gives, as VORLA_FAULT_AT_RENAME says:
//   kill        ends the program with SIGKILL before the rename: the new
//               file never takes its name;
//   full-after  lets the rename through, then no file of the program may
//               grow any more, as on a disk that fills at that moment
//               (a file size limit of one byte; SIGXFSZ is the program's).
// Other renames go through.
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

bool acted = false;

bool Is(const char* value, const char* expected) { return value && strcmp(value, expected) == 0; }

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    static const auto next = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    const char* fault = getenv("VORLA_FAULT_AT_RENAME");
    if (acted || !fault || !Is(getenv("VORLA_FAULT_RENAME_TO"), to)) return next(from, to);
    acted = true;
    if (Is(fault, "kill")) kill(getpid(), SIGKILL);
    const int renamed = next(from, to);
    if (Is(fault, "full-after")) {
        rlimit full{};
        getrlimit(RLIMIT_FSIZE, &full);
        full.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    return renamed;
}
