#pragma once
// Where the tests find the built programs and the source tree. The build
// passes both folders to every test program; the environment may override.
#include <cstdlib>
#include <string>

namespace testsupport {

inline std::string envOr(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

#ifndef VORLA_BIN_DIR
#define VORLA_BIN_DIR "."
#endif
#ifndef VORLA_SOURCE_DIR
#define VORLA_SOURCE_DIR "."
#endif

// Folder of vorla-host and libvorla_expedicao.so.
inline std::string binDir() { return envOr("VORLA_BIN_DIR", VORLA_BIN_DIR); }
// Root of the source tree (golden files, fixtures).
inline std::string sourceDir() { return envOr("VORLA_SOURCE_DIR", VORLA_SOURCE_DIR); }

}  // namespace testsupport
