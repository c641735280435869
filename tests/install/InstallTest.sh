#!/usr/bin/env bash
# Checks of the installed program, run by ctest: InstallTest.sh CHECK TREE [ARGS...].
#   install BUILD TREE  installs BUILD into a temporary prefix and moves it to TREE, so that the
#                       other checks run an installed tree from a folder it was not installed to
#   programs TREE       the programs start, the private runtime is found, each has a manual page
#                       and the manual of `ziduz` names every command
#   first-start TREE    a fresh desktop home sets itself up, shows the view and takes a file; the
#                       installed tree is not written
#   entry TREE, metainfo TREE, icon TREE   the integration files, checked by their validators
#   package CPACK BUILD FOLDER   a Debian package of BUILD's programs: dependencies computed,
#                       lintian without errors
# A check whose tool is missing exits with 77, which ctest reports as skipped.
set -euo pipefail
check=$1
tree=$2
app=org.ziduz.Ziduz

# These checks are about what is installed and shown. At exit, the whole desktop program under
# the sanitizers may find a Qt allocation still in flight, depending on timing; leaks are checked by
# the tests that run the view in their own process.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $* is not installed (scripts/install-deps.sh installs it)" >&2; exit 77; }
need() { command -v "$1" >/dev/null || skip "$1"; }

case $check in
install)
  build=$2
  tree=$3
  rm -rf "$tree" "$tree.first"
  cmake --install "$build" --prefix "$tree.first" >/dev/null
  mv "$tree.first" "$tree"
  for file in bin/ziduz bin/ziduz-desktop bin/ziduz-regsvr share/ziduz/Ziduz.html \
              share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
              share/icons/hicolor/scalable/apps/$app.svg share/man/man1/ziduz.1.gz; do
    [ -f "$tree/$file" ] || fail "$file was not installed"
  done
  for module in Kavel.so ZiduzDesktopHost.so libziduz_com.so; do
    [ "$(find "$tree/lib" -path "*/ziduz/$module" | wc -l)" -eq 1 ] ||
      fail "$module is not in one lib/.../ziduz/ folder"
  done
  ;;

programs)
  help=$("$tree/bin/ziduz" --help) || fail "ziduz --help failed"
  commands=$(sed -n 's/^  ziduz \([a-z0-9-]*\).*/\1/p' <<<"$help")
  for command in remove move; do
    grep -qx "$command" <<<"$commands" || fail "ziduz --help does not list $command"
  done
  usage=$("$tree/bin/ziduz-desktop" --help) || fail "ziduz-desktop --help failed"
  grep -q "usage: ziduz-desktop" <<<"$usage" || fail "ziduz-desktop --help: $usage"
  status=0
  "$tree/bin/ziduz-regsvr" >/dev/null 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "ziduz-regsvr without a module exited with $status, not 2"
  # Both load modules that expect the COM runtime in the process.
  need readelf
  for program in ziduz-desktop ziduz-regsvr; do
    needed=$(readelf -d "$tree/bin/$program")
    grep -q 'NEEDED.*\[libziduz_com.so\]' <<<"$needed" ||
      fail "$program does not load the COM runtime"
  done
  for program in "$tree"/bin/*; do
    page=$tree/share/man/man1/$(basename "$program").1.gz
    [ -f "$page" ] || fail "no manual page for $(basename "$program")"
  done
  manual=$(gzip -dc "$tree/share/man/man1/ziduz.1.gz")
  for command in $commands; do
    grep -q "^\.SS \"ziduz $command" <<<"$manual" || fail "ziduz(1) does not describe $command"
  done
  need man
  for page in "$tree"/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  done
  ;;

first-start)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export ZIDUZ_DESKTOP_HOME=$work/home
  # An MP3 of forty silent MPEG-1 Layer III frames with an ID3v2.3 title.
  { printf 'ID3\x03\x00\x00\x00\x00\x00\x17TIT2\x00\x00\x00\x0d\x00\x00\x00Morning Ligh'
    for _ in $(seq 40); do printf '\xff\xfb\x90\x00'; head -c 413 /dev/zero; done
  } >"$work/light.mp3"
  before=$(find "$tree" -printf '%p %s %T@ %m\n' | sort)
  "$tree/bin/ziduz-desktop" --screenshot "$work/shot.png" "$work/light.mp3" ||
    fail "ziduz-desktop did not show the view from a fresh home"
  [ -s "$work/shot.png" ] || fail "no screenshot"
  for file in Kavel.so ZiduzDesktopHost.so Ziduz.html Music16.bmp Music32.bmp; do
    [ -f "$ZIDUZ_DESKTOP_HOME/install/$file" ] || fail "$file was not installed into the home"
  done
  addOn=$("$tree/bin/ziduz" registry get 'HKLM\Software\ZiduzDesktop\AddOns\Kavel' MenuText) ||
    fail "the add-on is not registered"
  grep -q '"value":"&Ziduz"' <<<"$addOn" || fail "the add-on is registered as $addOn"
  library=$("$tree/bin/ziduz" library 2>/dev/null) || fail "ziduz library failed"
  grep -q '"title":"Morning Ligh".*"sourcePath":"'"$work"'/light.mp3"' <<<"$library" ||
    fail "the file given to ziduz-desktop is not in the library: $library"
  # The second start finds everything in place.
  "$tree/bin/ziduz-desktop" --screenshot "$work/again.png" || fail "the second start failed"
  after=$(find "$tree" -printf '%p %s %T@ %m\n' | sort)
  [ "$before" = "$after" ] ||
    fail "the installed tree changed: $(diff <(echo "$before") <(echo "$after"))"
  ;;

entry)
  need desktop-file-validate
  entry=$tree/share/applications/$app.desktop
  desktop-file-validate "$entry" || fail "desktop-file-validate"
  grep -qx 'MimeType=.*audio/mpeg;.*' "$entry" || fail "the entry does not take audio/mpeg"
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -x "$tree/bin/$exec" ] || fail "the entry runs $exec, which is not installed"
  [ -f "$tree/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon named $icon"
  ;;

metainfo)
  need appstreamcli
  appstreamcli validate --no-net "$tree/share/metainfo/$app.metainfo.xml" || fail "appstreamcli"
  ;;

icon)
  icons=$tree/share/icons/hicolor
  count=0
  for png in "$icons"/*x*/apps/$app.png; do
    size=${png#"$icons"/}
    size=${size%%/*}
    # A PNG's signature, then its header chunk's width and height as big-endian numbers.
    read -r -a bytes <<<"$(od -An -tu1 -N24 -w24 "$png")"
    [ "${bytes[1]}${bytes[2]}${bytes[3]}" = "807871" ] || fail "$png is not a PNG"
    width=$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))
    height=$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))
    [ "${width}x${height}" = "$size" ] || fail "$png is ${width}x${height}"
    count=$((count + 1))
  done
  [ "$count" -ge 4 ] || fail "only $count PNG sizes"
  need xmllint
  svg=$icons/scalable/apps/$app.svg
  xmllint --noout "$svg" || fail "$svg is not well-formed"
  root=$(xmllint --xpath 'name(/*)' "$svg")
  [ "$root" = svg ] || fail "$svg is not an SVG picture but $root"
  ;;

package)
  cpack=$2
  build=$3
  folder=$4
  need dpkg-shlibdeps
  need lintian
  rm -rf "$folder"
  "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$folder" \
    -D CPACK_PACKAGING_INSTALL_PREFIX=/usr >/dev/null || fail "cpack"
  deb=$(ls "$folder"/ziduz_*_*.deb) || fail "no package ziduz_VERSION_ARCH.deb"
  depends=$(dpkg-deb --field "$deb" Depends)
  for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
  done
  contents=$(dpkg-deb --contents "$deb")
  grep -Eq 'usr/lib/(.*/)?ziduz/Kavel.so$' <<<"$contents" || fail "no module in $deb"
  lintian --fail-on error "$deb" 2>/dev/null || fail "lintian found errors"
  ;;

*)
  fail "unknown check $check"
  ;;
esac
