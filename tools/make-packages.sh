#!/usr/bin/env bash
# Builds the Debian package of heartstage for Debian 12 and its derivatives:
# build/packages/heartstage_<version>_<architecture>.deb, which installs with
#   sudo apt-get install ./build/packages/heartstage_*.deb
# It installs what the build needs where it is missing, builds an optimised tree of its own in
# build/packages/tree with Debian's hardening flags, and makes the package with CPack, which takes the
# dependencies from the programs themselves (dpkg-shlibdeps).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --build

# Folders 0755 and files 0644 in the package whatever the builder's own umask (002 for many).
umask 022
out=build/packages
tree=$out/tree
# The compiler and linker flags every Debian package is built with: stack protection, fortified functions,
# read-only relocations bound at start, position-independent programs.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS

cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHEARTSTAGE_BUILD_TESTS=OFF \
  -DHEARTSTAGE_INSTALL_LAYOUT=system -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
nice cmake --build "$tree"
rm -f "$out"/heartstage_*.deb
(cd "$tree" && cpack -G DEB -B "$PWD/../") >/dev/null
rm -rf "$out/_CPack_Packages"
ls "$out"/heartstage_*.deb
