#!/usr/bin/env bash
# heartstage-studio's command line: --help and --version answer on stdout with status 0, an unknown option
# gives the usage on stderr with status 64; none of them opens a window, so they run without a display.
#   command_line_test.sh STUDIO VERSION
set -euo pipefail
studio=$1
version=$2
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
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$studio" "$@" >"$out" 2>"$err" || status=$?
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
[ "$(cat "$out")" = "heartstage-studio $version" ] || fail "--version printed: $(cat "$out")"

status=$(run --no-such-option)
[ "$status" = 64 ] || fail "an unknown option exited with $status"
grep -q "no-such-option" "$err" || fail "an unknown option is not named on stderr"
grep -q "Usage:" "$err" || fail "an unknown option does not show the usage on stderr"
[ ! -s "$out" ] || fail "an unknown option wrote to stdout"

status=$(run one two)
[ "$status" = 64 ] || fail "two folders exited with $status"

exit "$failed"
