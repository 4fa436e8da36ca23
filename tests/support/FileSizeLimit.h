#pragma once
// A full disk without root: while a FileSizeLimit lives, no file of the test
// process may grow past `bytes` (RLIMIT_FSIZE). A write past the limit fails
// with EFBIG, as a write to a full disk fails, instead of ending the process:
// SIGXFSZ is ignored meanwhile. Both come back as they were at the end of the
// scope. ctest runs each test in a process of its own, so no other test feels it.
// A program the test runs gets its own full disk with
// RunProgramAt(..., ProgramLimits{.fileSizeLimit = bytes}), as a user's
// `ulimit -f` gives it: SIGXFSZ at its default, so a program that does not
// ignore the signal itself is killed by its first write past the limit.
#include <sys/resource.h>

#include <cstddef>

namespace testsupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // For a child process between fork and exec: the same limit, SIGXFSZ at
    // its default (the test's own process may ignore it, and an ignored
    // signal stays ignored across exec). Async-signal-safe.
    static void ApplyInChild(std::size_t bytes);

private:
    rlimit before_{};
    void (*handler_)(int) = nullptr;
};

}  // namespace testsupport
