#!/usr/bin/env bash
# Builds the program and shows the library of the host's first user (by default the login name),
# creating it on first use. Extra arguments go to `ziduz` instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh >/dev/null
if [ $# -eq 0 ]; then
  exec build/release/tools/ziduz library
fi
exec build/release/tools/ziduz "$@"
