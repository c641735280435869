#!/usr/bin/env bash
# Runs a test program under a private X server with a window manager, so that a drag between two
# programs goes through the window system. Exits 77 (skipped) when a tool it needs is missing.
# Usage: run-under-xvfb.sh PROGRAM [ARG...]
set -uo pipefail

for tool in Xvfb xdotool openbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it); the drag from" \
         "another program is not tested"
    exit 77
  fi
done

work=$(mktemp -d)
server=
manager=
cleanup() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display and writes its number when it is ready.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "FAIL: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb
openbox >"$work/openbox.log" 2>&1 &
manager=$!
sleep 1

"$@"
