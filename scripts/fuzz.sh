#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs one of them.
# Usage: scripts/fuzz.sh TARGET SECONDS [LIBFUZZER-OPTION...]   (TARGET e.g. fuzz_metadata)
# The corpus grows in fuzz/corpus/TARGET (not committed); crashing inputs land in
# BUILD/artifacts/TARGET (BUILD is $ZIDUZ_FUZZ_BUILD, by default build/fuzz-clang).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [LIBFUZZER-OPTION...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
build=${ZIDUZ_FUZZ_BUILD:-build/fuzz-clang}

scripts/install-deps.sh clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZIDUZ_FUZZ=ON -DZIDUZ_QT=OFF -DZIDUZ_TESTS=OFF >/dev/null
cmake --build "$build" --target "$target"

program=$(find "$build/fuzz" -type f -name "$target" -perm -u+x | head -n 1)
[ -n "$program" ] || { echo "fuzz.sh: no fuzz target named $target" >&2; exit 2; }
corpus=fuzz/corpus/$target
artifacts=$build/artifacts/$target
mkdir -p "$corpus" "$artifacts"
# Committed seed inputs of the target's folder (fuzz_NAME -> fuzz/NAME/seeds) are read, not grown;
# its "options" file, if any, holds libFuzzer options (one a line) that the target always needs.
folder=fuzz/${target#fuzz_}
seeds=()
[ -d "$folder/seeds" ] && seeds=("$folder/seeds")
options=()
[ -f "$folder/options" ] && mapfile -t options < "$folder/options"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec "$program" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -artifact_prefix="$artifacts/" \
  -print_final_stats=1 "${options[@]}" "$@"
