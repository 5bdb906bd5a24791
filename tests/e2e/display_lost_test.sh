#!/usr/bin/env bash
# When the X server goes away under the running show (the session ends, the server dies), the program ends
# within a second instead of playing its song on with no stage; here the server is killed while the light
# runs round the heart.
source "$(dirname "$0")/lib.sh"

install_program sample
# The subtitle and the painting sped up, so the light starts within seconds.
sed -i -e 's/^Subtitle=[0-9]*/Subtitle=1/' -e 's/^Painting=[0-9]*/Painting=10/' "$work/show/Default/Config.ini"
start_program
wait_for_window >/dev/null
wait_for_chase

# tests/with-xvfb.sh started the server and then this script, both as its children.
server=$({ cat /proc/[0-9]*/stat 2>/dev/null || true; } | awk -v parent="$PPID" '$2 == "(Xvfb)" && $4 == parent {print $1}')
[ -n "$server" ] || fail "cannot find this test's X server"
kill -KILL "$server"
wait_for_exit $(((exit_budget_ms + 999) / 1000))
[ "$exit_status" != 0 ] || fail "exit status 0 after losing the display"
pass "the program ended (status $exit_status) once its X server was gone"
