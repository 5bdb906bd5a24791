#!/usr/bin/env bash
# Installs what the build, the show and the tests need from Debian 12's packages, only where missing, and
# any further packages named on the command line. Run as root or as a user who may use sudo.
#   tools/setup.sh [--build] [PACKAGE...]
# With --build, only what building the programs and their Debian package needs (tools/run-show.sh,
# tools/make-packages.sh): none of the test tools and desktops.
set -euo pipefail

build_only=false
if [ "${1:-}" = --build ]; then
  build_only=true
  shift
fi

packages=(
  # building
  cmake g++ ninja-build pkg-config
  # the program: Qt 6 widgets with the X11 platform, the song, a Song-style Chinese font
  qt6-base-dev qt6-qpa-plugins qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libsdl2-mixer-dev libmpg123-dev fonts-arphic-uming
  # keeping the screen awake and shaping the overlay at the screen's own resolution
  libxss-dev libx11-dev libxcb1-dev libxcb-shape0-dev
  # the checker's measure of the display's primary monitor
  libxrandr-dev
  # the studio's importers: GIFs with quantized colours, decoding songs and encoding MP3
  libimagequant-dev libgif-dev libsndfile1-dev libmp3lame-dev
  # the Debian package (tools/make-packages.sh): Debian's build flags, the dependencies found by dpkg-shlibdeps
  dpkg-dev file
  "$@"
)
if ! $build_only; then
  packages+=(
    # the tests: a private X server, input and screenshots, window queries
    libgtest-dev xvfb xdotool x11-utils x11-xserver-utils imagemagick python3
    # the desktop's and Debian's checks of the package
    lintian desktop-file-utils appstream
    # the portable folder's menu entries, added in each of the ways add-to-menu.sh knows and started by GLib
    xdg-utils libglib2.0-bin
    # the style check the tests start with (tools/check-style.sh)
    clang-format shellcheck
    # the desktops the show is tried on: window managers, compositors, a panel and a session bus
    openbox xfwm4 kwin-x11 kwin-wayland mutter weston xwayland tint2 dbus dbus-x11
  )
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" = 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
