#!/usr/bin/env bash
# Builds the project with AddressSanitizer, its leak checker and
# UndefinedBehaviorSanitizer (Debug, in build-asan/ or $SANITIZE_DIR) and runs
# every test there. A finding stops the program that made it, so its test
# fails with the report in the output. Arguments go to ctest (-R NAME, say).
# Not part of ./test.sh or CI: the instrumented tests run several times slower.
set -euo pipefail
cd "$(dirname "$0")/.."
SANITIZE_DIR=${SANITIZE_DIR:-build-asan}
JOBS=${JOBS:-4}

# Debug keeps the asserts; -O1 is the sanitizers' own advice for speed, and
# line tables are all a report needs (full debug information of every test
# program would take gigabytes). The instrumented objects stay out of the
# shared compiler cache, which they would only crowd.
cmake -S . -B "$SANITIZE_DIR" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DVORLA_ASAN=ON -DVORLA_BUILD_BENCH=OFF >/dev/null
CCACHE_DISABLE=1 cmake --build "$SANITIZE_DIR" -j"$JOBS"

# check_initialization_order finds what the defaults miss; halt_on_error makes
# the first finding fail the test; options already set are added after these.
# detect_stack_use_after_return stays off: its stale stack frames keep lost
# memory looking reachable and hide leaks. strict_string_checks stays off too:
# it takes libxkbcommon's strndup of a buffer without a NUL for an overflow.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}
# What other libraries keep to the end of the process (scripts/lsan.supp).
export LSAN_OPTIONS=suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}
# The instrumented programs run several times slower than the plain build's.
ctest --test-dir "$SANITIZE_DIR" -j"$JOBS" --timeout 900 --output-on-failure "$@"
