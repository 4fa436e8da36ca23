#pragma once

// Memory that is left to the end of the process on purpose: the windows that
// outlive the Qt application cannot be freed without it. The leak checker of
// the sanitizer build (scripts/sanitize.sh) is told so, for the object and
// everything it reaches; in the plain builds this does nothing.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace rtl {

inline void LeftToExit(const void* object) {
#if defined(__SANITIZE_ADDRESS__)
    if (object) __lsan_ignore_object(object);
#else
    (void)object;
#endif
}

}  // namespace rtl
