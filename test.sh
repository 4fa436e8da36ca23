#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
bash scripts/build.sh
# GCC warns differently at -O3: the module, the host and the test PKI also
# compile in the Release configuration (without its tests and benchmarks, to
# keep the run short).
BUILD_DIR=build-release BUILD_TYPE=Release BUILD_TARGETS="vorla_expedicao vorla-host pix_standin" \
  bash scripts/build.sh -DVORLA_BUILD_BENCH=OFF
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
