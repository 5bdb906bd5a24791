#!/usr/bin/env bash
# When the X server goes away under the running show, the program ends within a second, by itself, instead
# of playing its song on with no stage or crashing. The server is ended while the light runs round the heart,
# with the signal given: TERM as a session's server ends, KILL as a server that dies.
# Usage: display_lost_test.sh TERM|KILL
source "$(dirname "$0")/lib.sh"
signal=${1:-KILL}

install_program sample
# The subtitle and the painting sped up, so the light starts within seconds.
speed_up_show "$work/show/Default"
start_program
wait_for_window >/dev/null
wait_for_chase

lose_display "$signal"
wait_for_exit $(((exit_budget_ms + 999) / 1000))
[ "$exit_status" != 0 ] || fail "exit status 0 after losing the display"
[ "$exit_status" -lt 128 ] || fail "the program was killed by signal $((exit_status - 128)) after losing the display"
pass "the program ended by itself (status $exit_status) once its X server was gone ($signal)"
