#!/usr/bin/env bash
# Builds the programs and opens the desktop window with the music view of the host's first user
# (by default the login name), creating the library on first use. Without a display the window is
# drawn into ziduz-desktop.png in the working folder instead.
# `scripts/run.sh COMMAND ...` runs the `ziduz` command-line program instead.
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/build.sh >/dev/null
if [ $# -gt 0 ]; then
  exec build/release/tools/ziduz "$@"
fi

desktop=$root/build/release/desktop/ziduz-desktop
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
  cd "$here"
  exec "$desktop"
fi
picture=$here/ziduz-desktop.png
"$desktop" --screenshot "$picture"
echo "No display available: the window was drawn into $picture"
