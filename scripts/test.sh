#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

# The validators and packaging tools that the tests of the installed program run.
scripts/install-deps.sh desktop-file-utils appstream libxml2-utils man-db dpkg-dev lintian
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZIDUZ_SANITIZE=ON >/dev/null
cmake --build build/test

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build/test
ctest --output-on-failure -j "$(nproc)"
