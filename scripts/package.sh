#!/usr/bin/env bash
# Builds the Debian package build/package/ziduz_VERSION_ARCH.deb with CPack (optimised, without
# sanitizers, installed under /usr) and checks it with lintian. Its dependencies on Debian's
# packages come from dpkg-shlibdeps. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh dpkg-dev lintian
build=build/package
# The hardening flags Debian builds its own packages with.
export CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DZIDUZ_TESTS=OFF >/dev/null
cmake --build "$build"
rm -f "$build"/ziduz_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/ziduz_*.deb)
dpkg-deb --field "$package" Package Version Architecture Depends Recommends
# Errors fail the build; the warnings kept are explained in the README.
lintian --fail-on error "$package"
echo "$package"
