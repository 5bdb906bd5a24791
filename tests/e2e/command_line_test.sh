#!/usr/bin/env bash
# The command line of each of the three programs, by the conventions of the desktop: --help and --version
# answer on stdout with status 0, an unknown option or a second folder gives the usage on stderr with status
# 64; none of them opens a window, so they run without a display.
#   command_line_test.sh PROGRAM VERSION
set -euo pipefail
program=$1
version=$2
name=$(basename "$program")
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# With no display and the X11 platform chosen, a window would end the program with another status.
run() {
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" >"$out" 2>"$err" || status=$?
  echo "$status"
}

status=$(run --help)
[ "$status" = 0 ] || fail "--help exited with $status"
grep -q -- "--version" "$out" || fail "--help does not list --version"
grep -q "FOLDER" "$out" || fail "--help does not name FOLDER"

status=$(run -h)
[ "$status" = 0 ] || fail "-h exited with $status"

status=$(run --version)
[ "$status" = 0 ] || fail "--version exited with $status"
[ "$(cat "$out")" = "$name $version" ] || fail "--version printed: $(cat "$out")"

status=$(run --no-such-option)
[ "$status" = 64 ] || fail "an unknown option exited with $status"
grep -q "no-such-option" "$err" || fail "an unknown option is not named on stderr"
grep -qi "usage:" "$err" || fail "an unknown option does not show the usage on stderr"
[ ! -s "$out" ] || fail "an unknown option wrote to stdout"

mkdir -p "$out.one" "$out.two"
status=$(run "$out.one" "$out.two")
rmdir "$out.one" "$out.two"
[ "$status" = 64 ] || fail "two folders exited with $status"
grep -qi "usage:" "$err" || fail "two folders do not show the usage on stderr"

exit "$failed"
