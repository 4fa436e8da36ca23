// Preloaded into a program (LD_PRELOAD), ends it with SIGKILL at its first
// write to a regular file, before a byte of it lands: a process killed at
// the worst moment for a file it is replacing. Writes to pipes and
// terminals (its output) go through.
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

void KillAtARegularFile(int fd) {
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) kill(getpid(), SIGKILL);
}

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t count) {
    KillAtARegularFile(fd);
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return next(fd, buf, count);
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
    KillAtARegularFile(fd);
    static const auto next = Next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return next(fd, iov, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    KillAtARegularFile(fd);
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return next(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
    KillAtARegularFile(fd);
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return next(fd, buf, count, offset);
}

}  // extern "C"
