#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ (or $FUZZ_DIR) and runs
# every one of them for SECONDS (default 60), side by side, each on its own
# corpus build-fuzz/corpus/NAME seeded from fuzz/seeds/NAME. A finding stops
# its target with the report in build-fuzz/logs/NAME.log and the input in
# build-fuzz/artifacts/; the script then exits non-zero. Without clang it says
# so and runs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
RUN_SECONDS=${1:-60}
FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
JOBS=${JOBS:-4}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; no fuzz target was built or run"
  exit 0
fi

cmake -S . -B "$FUZZ_DIR" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLA_FUZZ=ON -DVORLA_BUILD_TESTS=OFF \
  -DVORLA_BUILD_BENCH=OFF >/dev/null
cmake --build "$FUZZ_DIR" --target fuzz_targets -j"$JOBS"

mkdir -p "$FUZZ_DIR/logs" "$FUZZ_DIR/artifacts"
declare -A pids
for bin in "$FUZZ_DIR"/bin/fuzz_*; do
  name=$(basename "$bin")
  corpus="$FUZZ_DIR/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  if [ -d "fuzz/seeds/$name" ]; then seeds=("fuzz/seeds/$name"); fi
  "$bin" -max_total_time="$RUN_SECONDS" -max_len=65536 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$FUZZ_DIR/artifacts/$name-" "$corpus" "${seeds[@]}" \
    >"$FUZZ_DIR/logs/$name.log" 2>&1 &
  pids[$name]=$!
done

failed=0
for name in $(printf '%s\n' "${!pids[@]}" | sort); do
  if wait "${pids[$name]}"; then status="ok"; else status="FINDING"; failed=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$FUZZ_DIR/logs/$name.log" | grep -o '[0-9]*$' || echo "?")
  files=$(find "$FUZZ_DIR/corpus/$name" -type f | wc -l)
  bytes=$(du -sb "$FUZZ_DIR/corpus/$name" | cut -f1)
  echo "$name: $status, $runs runs in ${RUN_SECONDS}s, corpus $files inputs ($bytes bytes)"
  if [ "$status" != ok ]; then
    grep -E 'ERROR|SUMMARY|Test unit written' "$FUZZ_DIR/logs/$name.log" | head -5
  fi
done
exit $failed
