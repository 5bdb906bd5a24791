#!/usr/bin/env bash
# The screen stays awake while the show runs and may sleep again once the program has ended.
#   x-screen-saver  with the X screen saver set to start after a few idle seconds, it stays off through twice
#                   that while the show runs, and starts again after the menu has ended the program
#   stage-closed, menu, fatal-error, display-lost
#                   a stand-in org.freedesktop.ScreenSaver on a private session bus sees the program inhibit
#                   once as it starts, hold the inhibition while the show runs, and un-inhibit with the same
#                   cookie at that ending: Esc after the heart, the menu's exit item, the error box of an
#                   internal failure closed, the X server killed under the show. Each case checks the explicit
#                   UnInhibit call, not the stand-in seeing the program leave the bus.
#   no-bus, no-service
#                   without a session bus, and with one that has no screen saver service, the show runs and
#                   the menu ends it with status 0
# Usage: screen_awake_test.sh CASE...
source "$(dirname "$0")/lib.sh"
: "${HEARTSTAGE_SCREEN_SAVER_STATE:?the tool that reads the state of the X screen saver}"
: "${HEARTSTAGE_SCREEN_SAVER_STAND_IN:?the stand-in screen saver service}"

bus_pid=
stand_in_pid=
trap 'stop_desktop; cleanup_test' EXIT

stop_desktop() {
  local pid
  for pid in $stand_in_pid $bus_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  stand_in_pid=
  bus_pid=
  unset DBUS_SESSION_BUS_ADDRESS
}

# A private session bus, as a desktop session has, named to the programs started after it; with the stand-in
# screen saver service serving at object path $1 unless $1 is empty.
start_desktop() {
  : >"$work/bus-address"
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" --print-address=3 \
    3>"$work/bus-address" 2>"$work/bus.stderr" &
  bus_pid=$!
  for _ in $(seq 200); do
    [ -s "$work/bus-address" ] && break
    sleep 0.05
  done
  [ -s "$work/bus-address" ] || fail "the session bus did not start within 10 s: $(cat "$work/bus.stderr")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
  [ -n "$1" ] || return 0
  : >"$work/saver.log"
  "$HEARTSTAGE_SCREEN_SAVER_STAND_IN" "$1" >"$work/saver.log" 2>"$work/saver.stderr" &
  stand_in_pid=$!
  wait_for_saver_log '^ready$' "start of the stand-in service"
}

# Waits up to 10 s for a line of the stand-in's log that matches $1.
wait_for_saver_log() {
  for _ in $(seq 200); do
    grep -qE "$1" "$work/saver.log" && return 0
    sleep 0.05
  done
  fail "no $2 within 10 s; the stand-in logged: $(cat "$work/saver.log" "$work/saver.stderr")"
}

# The cookie of the program's inhibition, once it has asked for it.
inhibition_cookie() {
  wait_for_saver_log '^inhibit [0-9]+ heartstage$' "inhibition from the program"
  awk '$1 == "inhibit" {print $2; exit}' "$work/saver.log"
}

# The stand-in granted the program one inhibition, no more; $1 names the moment.
expect_one_inhibition() {
  local inhibitions
  inhibitions=$(grep -c '^inhibit ' "$work/saver.log" || true)
  [ "$inhibitions" = 1 ] || fail "$1: $inhibitions inhibitions instead of one: $(cat "$work/saver.log")"
}

# The program still runs and holds its inhibition; $1 names the moment.
expect_held() {
  expect_one_inhibition "$1"
  if grep -q '^uninhibit' "$work/saver.log"; then fail "$1: released already: $(cat "$work/saver.log")"; fi
  kill -0 "$program_pid" 2>/dev/null || fail "$1: the program has ended"
}

# The program, now ended, released inhibition $1 itself; $2 names the ending.
expect_released() {
  wait_for_saver_log "^uninhibit $1\$" "release of inhibition $1 after $2 (the program said: $(tail -n 8 "$work/stderr"))"
  if grep -q '^uninhibit-unknown' "$work/saver.log"; then
    fail "$2: released a cookie it was not given: $(cat "$work/saver.log")"
  fi
  expect_one_inhibition "$2"
  pass "$2: the program inhibited the desktop's screen saver once and released it with its cookie"
}

# The sample show with the subtitle and the painting sped up, so the light starts within seconds.
install_quick_show() {
  install_program sample
  speed_up_show "$work/show/Default"
}

# "STATE IDLE_MS" of the X screen saver: on, off or disabled, and the time since the last input.
saver_state_and_idle() { "$HEARTSTAGE_SCREEN_SAVER_STATE" || fail "cannot read the X screen saver's state"; }

# Waits up to $2 s for the X screen saver's state to be $1; $3 names the moment.
wait_for_saver_state() {
  for _ in $(seq $(($2 * 10))); do
    [ "$(saver_state_and_idle | cut -d' ' -f1)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$3: the X screen saver was not $1 within $2 s"
}

x_screen_saver() {
  local idle_seconds=3 state idle=0 reading
  xset s "$idle_seconds" 0
  wait_for_saver_state on $((idle_seconds * 4)) "idle with no program running"
  install_program sample
  start_program
  wait_for_window >/dev/null
  # Input ends the saver and counts the idle time afresh, with the program now holding the saver off.
  xdotool mousemove_relative 1 1
  for _ in $(seq 300); do
    reading=$(saver_state_and_idle)
    read -r state idle <<<"$reading"
    [ "$state" != on ] || fail "the X screen saver started while the show ran, $idle ms after the last input"
    [ "$idle" -lt $((idle_seconds * 2000)) ] || break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended while idle: $(tail -n 5 "$work/stderr")"
    sleep 0.1
  done
  [ "$idle" -ge $((idle_seconds * 2000)) ] || fail "the idle time did not reach twice the saver's (input came?)"
  pass "the X screen saver stays off through twice its idle time while the show runs"
  exit_through_menu "with the X screen saver held off"
  wait_for_saver_state on $((idle_seconds * 4)) "after the program ended"
  pass "the X screen saver starts again once the program has ended"
}

stage_closed() {
  local window cookie
  start_desktop /org/freedesktop/ScreenSaver
  install_quick_show
  start_program
  window=$(wait_for_window)
  cookie=$(inhibition_cookie)
  wait_for_chase
  expect_held "with the heart complete"
  wait_for_focus "$window"
  xdotool key Escape
  wait_for_exit 10
  [ "$exit_status" = 0 ] || fail "Esc after the heart: exit status $exit_status"
  expect_released "$cookie" "Esc after the heart"
  stop_desktop
}

# Served at the older object path too, which the program falls back to.
menu() {
  local cookie
  start_desktop /ScreenSaver
  install_quick_show
  start_program
  wait_for_window >/dev/null
  cookie=$(inhibition_cookie)
  expect_held "during the show"
  exit_through_menu "with the desktop's screen saver inhibited"
  expect_released "$cookie" "the menu's exit item"
  stop_desktop
}

# Memory runs out while the show is read (a subtitle larger than the address space the program may use), as
# in fatal_error_test.sh: the error box is shown and closed.
fatal_error() {
  local box cookie
  start_desktop /org/freedesktop/ScreenSaver
  install_program none
  mkdir -p "$work/show/Default"
  truncate -s 3G "$work/show/Default/Subtitle.txt"
  (ulimit -v 2000000 && cd / && HEARTSTAGE_UNLIMITED_FILES=1 exec "$work/show/heartstage" >"$work/stdout" \
    2>"$work/stderr") &
  program_pid=$!
  box=$(timeout 20 xdotool search --sync --onlyvisible --name '^heartstage$' | head -n1 || true)
  [ -n "$box" ] || fail "no error box within 20 s: $(tail -n 5 "$work/stderr")"
  cookie=$(inhibition_cookie)
  expect_held "with the error box up"
  wait_for_focus "$box"
  xdotool key Return
  wait_for_exit 10
  [ "$exit_status" = 255 ] || fail "the error box closed: exit status $exit_status, not 255"
  expect_released "$cookie" "an internal failure"
  stop_desktop
}

display_lost() {
  local cookie
  start_desktop /org/freedesktop/ScreenSaver
  install_quick_show
  start_program
  wait_for_window >/dev/null
  cookie=$(inhibition_cookie)
  wait_for_chase
  expect_held "with the heart complete"
  lose_display KILL
  wait_for_exit $(((exit_budget_ms + 999) / 1000))
  [ "$exit_status" != 0 ] || fail "exit status 0 after losing the display"
  expect_released "$cookie" "the X server killed"
  stop_desktop
}

no_bus() {
  unset DBUS_SESSION_BUS_ADDRESS
  # Where a session's bus would be found otherwise.
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  install_program sample
  start_program
  wait_for_window >/dev/null
  exit_through_menu "without a session bus"
}

no_service() {
  start_desktop ""
  install_program sample
  start_program
  wait_for_window >/dev/null
  exit_through_menu "with a session bus that has no screen saver service"
  stop_desktop
}

[ $# -gt 0 ] || fail "no case named"
for case_name in "$@"; do
  case "$case_name" in
    x-screen-saver) x_screen_saver ;;
    stage-closed) stage_closed ;;
    menu) menu ;;
    fatal-error) fatal_error ;;
    display-lost) display_lost ;;
    no-bus) no_bus ;;
    no-service) no_service ;;
    *) fail "unknown case $case_name" ;;
  esac
done
