#!/usr/bin/env bash
# Builds the programs optimised, without sanitizers, into build/release.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZIDUZ_TESTS=OFF >/dev/null
cmake --build build/release
