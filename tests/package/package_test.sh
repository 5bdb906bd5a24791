#!/usr/bin/env bash
# The Debian package as a person gets it: it passes the desktop's and Debian's own checks
# (desktop-file-validate, appstreamcli, lintian), installs with apt-get, and the installed programs work from
# /usr/bin: --version, the sample show played with no argument until the stage is up and the heart complete,
# ended with Esc (status 0), the studio opened by a person who cannot write the installed sample show. Then it
# is removed again. Run on a private Xvfb screen (tests/with-xvfb.sh); the package comes from
# tools/make-packages.sh.
#   package_test.sh PACKAGES_DIR VERSION
# Exits 77 (skipped) where there is no package to try or no right to install one, unless
# HEARTSTAGE_REQUIRE_PACKAGE=1 (the full test run), where that fails.
source "$(dirname "$0")/../e2e/lib.sh"
packages_dir=$1
version=$2

skip() {
  if [ "${HEARTSTAGE_REQUIRE_PACKAGE:-0}" = 1 ]; then fail "$*"; fi
  echo "skipped: $*"
  exit 77
}

shopt -s nullglob
debs=("$packages_dir"/heartstage_"$version"_*.deb)
[ ${#debs[@]} = 1 ] || skip "no package heartstage_${version}_*.deb in $packages_dir (tools/make-packages.sh makes it)"
deb=$(realpath "${debs[0]}")
as_root=()
if [ "$(id -u)" != 0 ]; then
  sudo -n true 2>/dev/null || skip "installing a package needs root or sudo without a password"
  as_root=(sudo -n)
fi

# What the programs load at run time besides their libraries is declared too.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libsdl2-mixer-2.0-0 qt6-qpa-plugins fonts-arphic-uming; do
  [[ $depends == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done
pass "depends on: $depends"

dpkg-deb -x "$deb" "$work/root"
for entry in "$work"/root/usr/share/applications/*.desktop; do
  said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $said"
  [ -z "$said" ] || fail "desktop-file-validate on $(basename "$entry"): $said"
done
appstreamcli validate --no-net --explain "$work"/root/usr/share/metainfo/*.metainfo.xml ||
  fail "appstreamcli does not take the metainfo"
pass "desktop entries and metainfo valid"
# Errors and warnings fail; lintian's notes for information only are shown.
lintian --fail-on error,warning --info --display-info "$deb" >"$work/lintian" 2>&1 || {
  cat "$work/lintian" >&2
  fail "lintian"
}
cat "$work/lintian"
pass "lintian: no errors or warnings"

# A heartstage installed on this machine before is not replaced by the one under test.
[ "$(dpkg-query -W -f='${Status}' heartstage 2>/dev/null || true)" != "install ok installed" ] ||
  skip "a heartstage package is installed here already; remove it to run this test"
remove_package() {
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y --purge heartstage >"$work/remove" 2>&1
}
trap 'remove_package || true; cleanup_test' EXIT

"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$work/install" 2>&1 || {
  cat "$work/install" >&2
  fail "apt-get install $deb"
}
[ "$(PATH=/usr/bin:/bin command -v heartstage)" = /usr/bin/heartstage ] || fail "no /usr/bin/heartstage"
[ "$(/usr/bin/heartstage --version)" = "heartstage $version" ] || fail "heartstage --version: $(/usr/bin/heartstage --version)"
pass "installed; heartstage --version says heartstage $version"

# The sample show, from another working directory, as the menu starts it.
(cd / && exec /usr/bin/heartstage >"$work/stdout" 2>"$work/stderr") &
program_pid=$!
stage=$(wait_for_window)
[ "$(window_geometry "$stage")" = "$(screen_size)+0+0" ] ||
  fail "the stage is $(window_geometry "$stage"), not the whole $(screen_size) screen"
wait_for_focus "$stage"
wait_for_chase
press Escape
wait_for_exit 10
[ "$exit_status" = 0 ] || fail "Esc after the painting ended the installed show with status $exit_status"
pass "the installed sample show played and ended with Esc, status 0"

# The studio opened from the menu with no folder: the installed sample show is the system's, so it makes a
# show of the person's own in their documents folder (which does not exist yet), for someone who cannot
# change the sample and for root, who could. Saved, that show is whole and sound.
# studio_makes_own_show WHO: WHO is nobody or root.
studio_makes_own_show() {
  local who=$1 home="$work/home-$1" title='' window='' as_user=()
  mkdir -p "$home"
  if [ "$who" = nobody ]; then
    chown nobody "$home"
    chmod 755 "$work"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  (cd / && exec "${as_user[@]}" env HOME="$home" XDG_CONFIG_HOME= /usr/bin/heartstage-studio \
    >"$work/stdout" 2>"$work/stderr") &
  program_pid=$!
  for _ in $(seq 200); do
    for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true); do
      title=$(xdotool getwindowname "$window")
    done
    [ -n "$title" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the studio ended: $(cat "$work/stderr")"
    sleep 0.05
  done
  [[ $title == *heartstage-show* ]] || fail "the studio run by $who opened \"$title\", not heartstage-show"
  xdotool windowfocus --sync "$window"
  xdotool key --window "$window" ctrl+s
  for _ in $(seq 200); do
    [ -s "$home/Documents/heartstage-show/Config.ini" ] && break
    sleep 0.05
  done
  [ -s "$home/Documents/heartstage-show/Config.ini" ] || fail "Ctrl+S wrote no show in $home/Documents"
  "${as_user[@]}" /usr/bin/heartstage-check "$home/Documents/heartstage-show" >"$work/report" ||
    fail "the show $who saved is not sound: $(cat "$work/report")"
  kill "$program_pid"
  wait "$program_pid" || true
  program_pid=
  if [ "$(ls -A /usr/share/heartstage)" != Default ] || [ -n "$(find /usr/share/heartstage -type f -newer "$deb")" ]; then
    fail "the studio run by $who changed the installed sample show"
  fi
  pass "the studio run by $who made heartstage-show in their documents and saved it sound"
}
if [ "$(id -u)" = 0 ]; then
  studio_makes_own_show nobody
  studio_makes_own_show root
else
  echo "skipped: the studio run by another user and by root (this test runs with sudo, not as root)"
fi

remove_package
[ ! -e /usr/bin/heartstage ] || fail "removed, /usr/bin/heartstage is still there"
[ ! -e /usr/share/heartstage ] || fail "removed, /usr/share/heartstage is still there"
pass "removed"
