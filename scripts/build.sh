#!/usr/bin/env bash
# Configures and builds the project in build/ (or $BUILD_DIR), in the
# configuration $BUILD_TYPE (RelWithDebInfo by default); $BUILD_TARGETS limits
# the build to those targets. Arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@"
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j"$(nproc)" "${targets[@]}"
