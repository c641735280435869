#!/usr/bin/env bash
# Builds the programs, installs the music module and its files into the desktop host's
# installation folder ($ZIDUZ_DESKTOP_HOME/install/), registers it there when it is not registered
# yet, and opens the desktop window, which loads the module and shows the music view of the host's
# first user (by default the login name), creating the library on first use. Without a display
# the window is drawn into ziduz-desktop.png in the working folder instead.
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

home=${ZIDUZ_DESKTOP_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/ziduz-desktop}
export ZIDUZ_DESKTOP_HOME=$home
install=$home/install
mkdir -p "$install"
# A module is replaced only when it changed: the registration names its path, not its content.
for file in "$build/host/Kavel.so" "$build/desktop/host/ZiduzDesktopHost.so" \
            desktop/install/Ziduz.html desktop/install/Music16.bmp desktop/install/Music32.bmp \
            desktop/install/HELPMUSIC.HLP; do
  target=$install/$(basename "$file")
  # A new file renamed into place: a desktop still running keeps the old one it has mapped.
  cmp -s "$file" "$target" || { cp "$file" "$target.new" && mv -f "$target.new" "$target"; }
done

# Registered means the registry names the installed module for the class and the host lists the
# add-on; the host's add-on manager comes first, so that the module can add itself to it.
registered() {
  "$build/tools/ziduz" registry get "$1" "$2" 2>/dev/null | grep -qF "$3"
}
regsvr=$build/tools/regsvr/ziduz-regsvr
manager='HKLM\Software\Classes\CLSID\{5A1E0100-4B7C-4F0A-8E21-3C9D10000100}\InprocServer32'
control='HKLM\Software\Classes\CLSID\{7E3C8A41-2D5B-4C61-A04F-6B1D9E20BABE}\InprocServer32'
if ! registered "$manager" "" "$install/ZiduzDesktopHost.so"; then
  "$regsvr" "$install/ZiduzDesktopHost.so" >/dev/null
fi
if ! registered "$control" "" "$install/Kavel.so" ||
   ! registered 'HKLM\Software\ZiduzDesktop\AddOns\Kavel' MenuText 'Ziduz'; then
  "$regsvr" "$install/Kavel.so" >/dev/null
fi

desktop=$build/desktop/ziduz-desktop
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
  cd "$here"
  exec "$desktop"
fi
picture=$here/ziduz-desktop.png
"$desktop" --screenshot "$picture"
echo "No display available: the window was drawn into $picture"
