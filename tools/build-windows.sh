#!/usr/bin/env bash
# Cross-builds the show for 64-bit Windows with Debian's MinGW-w64 and packs build/windows/heartstage-windows.zip:
# heartstage.exe and heartstage-check.exe with the sample show as Default beside them, and the test suites.
#   tools/build-windows.sh [--libraries-only | --core]
# The libraries come from Debian 12's own source packages, at the versions below, and are built once, static,
# into a cache outside the repository (HEARTSTAGE_WINDOWS_CACHE, by default ~/.cache/heartstage-windows):
# Qt base (Core, Gui, Widgets and the Windows platform, about 13 minutes on two cores), SDL2, mpg123,
# SDL2_mixer and GoogleTest (two minutes). Later runs build only the programs (a minute). --core builds only
# the show's data core and its unit tests, which need no Qt or SDL, into build/windows/core (a minute, what
# the test command runs). The source patches, each saying why, and the toolchain file are in
# packaging/windows. Each step's output goes to a log in the cache; a failing step prints its log's end.
set -euo pipefail
cd "$(dirname "$0")/.."
repository=$PWD

# Each source package at the version the build was tried with, and its upstream tarball.
sources=(
  qt6-base=6.4.2+dfsg-10 qt6-base_6.4.2+dfsg.orig.tar.xz
  libsdl2=2.26.5+dfsg-1 libsdl2_2.26.5+dfsg.orig.tar.gz
  libsdl2-mixer=2.6.2+dfsg-2 libsdl2-mixer_2.6.2+dfsg.orig.tar.xz
  mpg123=1.31.2-1+deb12u1 mpg123_1.31.2.orig.tar.bz2
)

libraries_only=false
core_only=false
case "${1:-}" in
  --libraries-only) libraries_only=true ;;
  --core) core_only=true ;;
  "") ;;
  -h | --help)
    sed -n '2,12s/^# \{0,1\}//p' "$0"
    exit 0
    ;;
  *)
    echo "build-windows.sh: unknown option $1 (see --help)" >&2
    exit 2
    ;;
esac

tools/setup.sh --build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev libgtest-dev zip

cache=${HEARTSTAGE_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/heartstage-windows}
mkdir -p "$cache/logs" "$cache/sources"
cache=$(cd "$cache" && pwd)
qt=$cache/qt6-base-6.4.2
libraries=$cache/libraries
jobs=$(nproc)
# The build takes both cores for a long while; the desktop stays responsive.
renice -n 10 -p $$ >/dev/null

# step LOG COMMAND...: runs a step with its output in the cache's logs, saying how long it took.
step() {
  local log=$cache/logs/$1.log began=$SECONDS
  shift
  echo "  $(basename "$log" .log): $*" >"$log"
  if ! "$@" >>"$log" 2>&1; then
    echo "build-windows.sh: failed; the end of $log:" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
  echo "  $(basename "$log" .log): done in $((SECONDS - began)) s"
}

# The source list is private to this script (Dir::Etc::sourcelist), so the system's own stays as it is.
fetch_sources() {
  local apt=$cache/apt
  local options=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o Dir::Etc::sourceparts=/nonexistent
    -o "Dir::State::Lists=$apt/lists" -o APT::Get::List-Cleanup=0)
  mkdir -p "$apt/lists/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$apt/sources.list"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main" \
    >>"$apt/sources.list"
  apt-get "${options[@]}" update
  cd "$cache/sources"
  local i
  for ((i = 0; i < ${#sources[@]}; i += 2)); do
    # mpg123's upstream signature is listed but missing from the archive, which fails the download of that
    # one file; the tarball itself is checked against the signed index all the same.
    apt-get "${options[@]}" source --download-only "${sources[i]}" || true
    if [ ! -s "${sources[i + 1]}" ]; then
      echo "build-windows.sh: could not fetch ${sources[i]} (${sources[i + 1]}) from Debian's archive" >&2
      return 1
    fi
  done
  cd "$repository"
}

# unpack TARBALL: the upstream sources only; Debian's own patches are for Debian's build.
unpack() {
  tar -C "$cache/sources" -xf "$cache/sources/$1"
}

# The toolchain file is copied into the cache: Qt's build remembers its path, and the repository may move.
mkdir -p "$cache/toolchain"
cp packaging/windows/mingw64.cmake "$cache/toolchain/mingw64.cmake"
toolchain=$cache/toolchain/mingw64.cmake

# The tests are built with the same GoogleTest the Linux suites use: Debian's libgtest-dev ships its source.
gtest=$cache/googletest
if [ ! -e "$gtest/.built" ]; then
  echo "GoogleTest"
  rm -rf "$gtest" "$cache/gtest-build"
  step gtest-configure cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$gtest" -S /usr/src/googletest -B "$cache/gtest-build" -DBUILD_GMOCK=OFF
  step gtest-build cmake --build "$cache/gtest-build" --target install -j "$jobs"
  rm -rf "$cache/gtest-build"
  touch "$gtest/.built"
fi

if $core_only; then
  step core-configure cmake -G Ninja -S "$repository" -B "$repository/build/windows/core" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DHEARTSTAGE_WINDOWS_PREFIXES="$gtest" \
    -DHEARTSTAGE_CORE_ONLY=ON
  step core-build cmake --build "$repository/build/windows/core" -j "$jobs"
  echo "Built the data core's tests in build/windows/core/tests/windows"
  exit 0
fi

if [ ! -e "$cache/sources/.fetched" ]; then
  echo "Fetching the sources from Debian's archive"
  step fetch fetch_sources
  touch "$cache/sources/.fetched"
fi

if [ ! -e "$qt/.built" ]; then
  echo "Qt base 6.4.2 (about 13 minutes on two cores; the log: $cache/logs/qt-build.log)"
  rm -rf "$cache/sources/qtbase-everywhere-src-6.4.2" "$cache/qt-build" "$qt"
  unpack qt6-base_6.4.2+dfsg.orig.tar.xz
  for patch in packaging/windows/qtbase-*.patch; do
    patch -s -d "$cache/sources/qtbase-everywhere-src-6.4.2" -p1 <"$patch"
  done
  # The host's own Qt 6.4.2 provides moc, rcc and uic (QT_HOST_PATH). Only Core, Gui and Widgets, with the
  # image formats the show reads; every third-party library Qt bundles, so nothing of the host's is taken.
  step qt-configure env -u PKG_CONFIG_PATH PKG_CONFIG_LIBDIR=/nonexistent cmake -G Ninja \
    -S "$cache/sources/qtbase-everywhere-src-6.4.2" -B "$cache/qt-build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
    -DCMAKE_INSTALL_PREFIX="$qt" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_direct2d=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
  step qt-build ninja -C "$cache/qt-build" -j "$jobs"
  step qt-install ninja -C "$cache/qt-build" install
  rm -rf "$cache/qt-build" "$cache/sources/qtbase-everywhere-src-6.4.2"
  touch "$qt/.built"
fi

if [ ! -e "$libraries/.built" ]; then
  echo "SDL2 2.26.5, mpg123 1.31.2 and SDL2_mixer 2.6.2"
  rm -rf "$libraries" "$cache/libraries-build"
  mkdir -p "$cache/libraries-build/mpg123"
  unpack libsdl2_2.26.5+dfsg.orig.tar.gz
  unpack mpg123_1.31.2.orig.tar.bz2
  unpack libsdl2-mixer_2.6.2+dfsg.orig.tar.xz
  common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$libraries" -DHEARTSTAGE_WINDOWS_PREFIXES="$libraries")

  step sdl2-configure cmake "${common[@]}" -S "$cache/sources/SDL2-2.26.5" -B "$cache/libraries-build/sdl2" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  step sdl2-build cmake --build "$cache/libraries-build/sdl2" --target install -j "$jobs"

  # Only the library, which SDL2_mixer decodes MP3 with.
  (
    cd "$cache/libraries-build/mpg123"
    step mpg123-configure "$cache/sources/mpg123-1.31.2/configure" --host=x86_64-w64-mingw32 \
      --prefix="$libraries" --enable-static --disable-shared --with-default-audio=dummy --with-audio=dummy \
      --enable-modules=no --disable-network --disable-components --enable-libmpg123 \
      CC=x86_64-w64-mingw32-gcc-posix
    step mpg123-build make -j "$jobs" install
  )

  step mixer-configure env PKG_CONFIG_LIBDIR="$libraries/lib/pkgconfig" PKG_CONFIG_SYSROOT_DIR= \
    cmake "${common[@]}" -S "$cache/sources/SDL2_mixer-2.6.2" -B "$cache/libraries-build/mixer" \
    -DCMAKE_PREFIX_PATH="$libraries" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=OFF -DSDL2MIXER_MP3_MPG123=ON -DMPG123_LINK_LIBRARIES=shlwapi \
    -DSDL2MIXER_FLAC=ON -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MIDI=ON -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF \
    -DSDL2MIXER_MIDI_NATIVE=ON -DSDL2MIXER_MIDI_TIMIDITY=OFF
  step mixer-build cmake --build "$cache/libraries-build/mixer" --target install -j "$jobs"

  rm -rf "$cache/libraries-build" "$cache/sources/SDL2-2.26.5" "$cache/sources/mpg123-1.31.2" \
    "$cache/sources/SDL2_mixer-2.6.2"
  touch "$libraries/.built"
fi

echo "The libraries are in $cache ($(du -sh "$cache" | cut -f1))"
$libraries_only && exit 0

# The programs, with the host's Qt tools (moc, rcc, lrelease) and the cross-built libraries. Warnings are
# not errors here: at -O3 the cross compiler warns of uninitialised optionals and overlapping string copies
# inside its own library where there are none; the Linux builds hold the code to its warnings.
build=$repository/build/windows/build
echo "The programs (the log: $cache/logs/programs.log)"
step programs-configure env PKG_CONFIG_LIBDIR="$libraries/lib/pkgconfig" PKG_CONFIG_SYSROOT_DIR= cmake -G Ninja \
  -S "$repository" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
  -DHEARTSTAGE_WINDOWS_PREFIXES="$libraries;$gtest" -DCMAKE_PREFIX_PATH="$libraries;$gtest" \
  -DQt6LinguistTools_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6LinguistTools
step programs-build cmake --build "$build" -j "$jobs"
step programs-pack cmake --build "$build" --target package
cp "$build/package/heartstage-windows.zip" "$repository/build/windows/heartstage-windows.zip"
echo "Built build/windows/heartstage-windows.zip ($(du -h build/windows/heartstage-windows.zip | cut -f1)); the tests" \
  "are in build/windows/build/tests/windows (tools/test-windows.sh runs them under Wine)"
