#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them. Extra arguments go to every benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZIDUZ_TESTS=OFF -DZIDUZ_BENCH=ON >/dev/null
cmake --build build/bench
export QT_QPA_PLATFORM=offscreen
for program in build/bench/bench/*/bench_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  echo "== $program"
  "$program" "$@"
done
