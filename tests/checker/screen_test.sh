#!/usr/bin/env bash
# The screen the checker measures for: the primary monitor of the display it runs on (here the right-hand one
# of two monitors on one X screen), --screen over it, and a common screen where no display answers.
# usage: screen_test.sh CHECKER SHOW_FOLDER (on a display of 3286 x 1080)
set -euo pipefail
checker=$1
show=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
measured() { "$checker" "$@" "$show" | sed -n 's/^  Measured for a screen of \([0-9]* x [0-9]*\) pixels, \(.*\)$/\1: \2/p'; }

xrandr --setmonitor OTHER 1366/361x768/203+0+0 none >/dev/null
xrandr --setmonitor '*PRIMARY' 1920/508x1080/286+1366+0 none >/dev/null
[ "$(measured)" = "1920 x 1080: the primary monitor of this display." ] || fail "two monitors: $(measured)"
[ "$(measured --screen 1366x768)" = "1366 x 768: given with --screen." ] || fail "--screen: $(measured --screen 1366x768)"

# The primary moved to the smaller monitor: the measurements follow it.
xrandr --delmonitor OTHER >/dev/null
xrandr --delmonitor PRIMARY >/dev/null
xrandr --setmonitor '*SMALL' 1366/361x768/203+0+0 none >/dev/null
xrandr --setmonitor BIG 1920/508x1080/286+1366+0 none >/dev/null
[ "$(measured)" = "1366 x 768: the primary monitor of this display." ] || fail "primary moved: $(measured)"
report=$("$checker" "$show" || true)
grep -q "on a screen 1366 pixels wide" <<<"$report" || fail "the subtitle is not measured for the primary"

[ "$(DISPLAY='' measured)" = "1920 x 1080: a common screen: there is no display to ask (give another with --screen WIDTHxHEIGHT)." ] ||
  fail "no display: $(DISPLAY='' measured)"
echo "screen_test: the primary monitor, --screen and no display measured as they should be"
