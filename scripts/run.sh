#!/usr/bin/env bash
# Builds the programs, installs them into build/release/stage as `cmake --install` would install
# them anywhere, and opens the desktop window, which on its first start installs its modules and
# files into the desktop host's installation folder ($ZIDUZ_DESKTOP_HOME/install/), registers
# them there, and shows the music view of the host's first user (by default the login name),
# creating the library on first use. Without a display the window is drawn into
# ziduz-desktop.png in the working folder instead.
# `scripts/run.sh COMMAND ...` runs the `ziduz` command-line program instead.
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/build.sh >/dev/null
build=$root/build/release
if [ $# -gt 0 ]; then
  exec "$build/tools/ziduz" "$@"
fi
stage=$build/stage
cmake --install "$build" --prefix "$stage" >/dev/null

desktop=$stage/bin/ziduz-desktop
cd "$here"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
  exec "$desktop"
fi
picture=$here/ziduz-desktop.png
"$desktop" --screenshot "$picture"
echo "No display available: the window was drawn into $picture"
