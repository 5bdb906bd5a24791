# Shared steps of the end-to-end tests: a show folder of the test's own, starting the real program beside
# it, finding its windows and waiting for it to end. Sourced by the test scripts.
# shellcheck shell=bash
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/show.sh"

: "${HEARTSTAGE_BINARY:?the program under test}"
: "${HEARTSTAGE_SOURCE:?the source tree}"

work=$(mktemp -d)
program_pid=
trap 'cleanup_test' EXIT

cleanup_test() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then kill -9 "$program_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

pass() { echo "ok: $*"; }

# A copy of the program in a folder of its own, with the sample show (or none) beside it, in place of any
# that an earlier case left.
install_program() {
  local with_show=${1:-sample}
  rm -rf "$work/show"
  mkdir -p "$work/show"
  cp "$HEARTSTAGE_BINARY" "$work/show/heartstage"
  if [ "$with_show" = sample ]; then cp -r "$HEARTSTAGE_SOURCE/assets/Default" "$work/show/Default"; fi
}

# Button pictures a screenshot can tell apart, in show folder $1: a blue square (lit: yellow) in the middle of
# a picture in the key colour, magenta.
square_buttons() {
  convert -size 100x100 xc:'#FF00FF' -fill '#0000FF' -draw 'rectangle 30,30 69,69' "BMP3:$1/MGH_Default.bmp"
  convert -size 100x100 xc:'#FF00FF' -fill '#FFFF00' -draw 'rectangle 30,30 69,69' "BMP3:$1/MGH_Focus.bmp"
}

# Messages for the 30 buttons in show folder $1, "message k|titlek", so that a box's title names its button.
numbered_messages() {
  local k
  for k in $(seq 30); do printf 'message %s|title%s\r\n' "$k" "$k"; done >"$1/MsgBox.txt"
}

# Starts the program from another working directory, as a desktop launcher would.
start_program() {
  (cd / && exec "$work/show/heartstage" >"$work/stdout" 2>"$work/stderr") &
  program_pid=$!
}

# The program's mapped top-level window whose role (the form's name) is $1, default MainWindow, waiting up to
# 10 s for it.
# shellcheck disable=SC2120  # the role is optional on purpose: most tests wait for the stage, MainWindow
wait_for_window() {
  local role=${1:-MainWindow} window
  for _ in $(seq 200); do
    for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true); do
      if xprop -id "$window" WM_WINDOW_ROLE 2>/dev/null | grep -q "= \"$role\""; then
        echo "$window"
        return 0
      fi
    done
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing $role: $(cat "$work/stderr")"
    sleep 0.05
  done
  fail "no $role window within 10 s"
}

# Waits until the window has the keyboard focus: the stage is up and takes input.
wait_for_focus() {
  for _ in $(seq 200); do
    [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ] && return 0
    sleep 0.05
  done
  fail "window $1 did not get the focus within 10 s"
}

# Asks the window to close as a window manager's close button does, and again once a second while the program
# runs, for up to 10 s: a close request that arrives just as the stage is first activated is now and then
# never delivered to the program, and on a loaded machine (a sanitizer build beside other tests) more than
# one in a row has been lost. A user who sees nothing happen asks again too.
close_until_ended() {
  for _ in $(seq 10); do
    "$HEARTSTAGE_CLOSE_WINDOW" "$1"
    for _ in $(seq 20); do
      kill -0 "$program_pid" 2>/dev/null || return 0
      sleep 0.05
    done
  done
}

# Waits up to $1 seconds for the program to end and puts its exit status in exit_status. Not to be called
# in a subshell: only the shell that started the program can collect its status.
wait_for_exit() {
  local seconds=$1
  for _ in $(seq $((seconds * 20))); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
      exit_status=0
      wait "$program_pid" || exit_status=$?
      program_pid=
      return 0
    fi
    sleep 0.05
  done
  cat "$work/stderr" >&2
  fail "the program did not end within $seconds s"
}

# How long an ending may take: a second, or more where a sanitizer's own check at exit runs first.
exit_budget_ms=${HEARTSTAGE_EXIT_BUDGET_MS:-1000}

# The number of chase workers the program runs now (they are named "chase").
chase_workers() { cat /proc/"$program_pid"/task/*/comm 2>/dev/null | grep -c '^chase$' || true; }

# Waits up to 60 s for the end of the show's sequence, which starts the chase.
wait_for_chase() {
  for _ in $(seq 600); do
    [ "$(chase_workers)" -ge 1 ] && return 0
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before the chase: $(tail -n 5 "$work/stderr")"
    sleep 0.1
  done
  fail "the chase did not start within 60 s"
}

# Ends this test's X server with signal $1: TERM as a session's server ends, KILL as a server that dies.
lose_display() {
  local server display_number=${DISPLAY#:}
  # tests/with-xvfb.sh started the server and then this script, both as its children.
  server=$(xvfb_of_parent "$PPID")
  [ -n "$server" ] || fail "cannot find this test's X server"
  kill -"$1" "$server"
  # A killed server leaves its socket and lock files behind: clear them for the servers of the tests to come.
  rm -f "/tmp/.X11-unix/X${display_number%%.*}" "/tmp/.X${display_number%%.*}-lock"
}

# "WIDTHxHEIGHT+X+Y" of a window, from xwininfo.
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h "+" x "+" y}'
}

# A screenshot of what a person sees of the program's screen, to the PNG file $1. On a desktop from
# tests/with-desktop.sh whose compositor draws that screen into another display, it is taken there, cut to the
# screen's area, so its pixels have the program's coordinates either way.
screenshot() {
  if [ -n "${HEARTSTAGE_SCREENSHOT_DISPLAY:-}" ]; then
    timeout 20 import -display "$HEARTSTAGE_SCREENSHOT_DISPLAY" -window root "$1"
    [ "$HEARTSTAGE_SCREENSHOT_DISPLAY" = "$DISPLAY" ] && return 0
    mv "$1" "${1%.png}-whole.png"
    convert "${1%.png}-whole.png" -crop "$HEARTSTAGE_SCREEN_AREA" +repage "$1"
  else
    import -window root "$1"
  fi
}

# "X Y": where the program's screen starts on the screenshot display.
area_offset() {
  local area=${HEARTSTAGE_SCREEN_AREA:-0x0+0+0}
  area=${area#*+}
  echo "${area%+*} ${area#*+}"
}

# Input as a person gives it, through whatever draws the screen: xdotool on the screenshot display, with the
# program's screen coordinates moved by the area's offset. A nested compositor takes the pointer only once it
# has come in from outside its window, so it first leaves the area when the area is not the whole display.
user_input() {
  local input_display=${HEARTSTAGE_SCREENSHOT_DISPLAY:-$DISPLAY}
  DISPLAY=$input_display timeout 10 xdotool "$@"
}
# True when a nested compositor draws the program's screen into another display.
nested() { [ -n "${HEARTSTAGE_SCREENSHOT_DISPLAY:-}" ] && [ "$HEARTSTAGE_SCREENSHOT_DISPLAY" != "$DISPLAY" ]; }

# Takes the pointer just outside the right edge of the program's screen, for it to come in from there.
leave_area() {
  local dx dy area=${HEARTSTAGE_SCREEN_AREA%%+*}
  read -r dx dy <<<"$(area_offset)"
  user_input mousemove $((dx + ${area%x*} + 20)) $((dy + 20))
  sleep 0.1
}

click_at() {
  local x=$1 y=$2 button=${3:-1} dx dy
  read -r dx dy <<<"$(area_offset)"
  ! nested || leave_area
  user_input mousemove $((dx + x)) $((dy + y))
  sleep 0.1
  user_input click "$button"
  park_pointer
}
press() { user_input key "$@"; }

# A nested compositor draws the pointer into its screen: keep it at the screen's top right corner, where only
# its tip shows, but still over the compositor's window, which then keeps the keyboard. It comes in from
# outside, which some compositors wait for before they follow it.
park_pointer() {
  nested || return 0
  local dx dy area=${HEARTSTAGE_SCREEN_AREA%%+*}
  read -r dx dy <<<"$(area_offset)"
  leave_area
  user_input mousemove $((dx + ${area%x*} - 1)) "$dy"
}

# The colour of pixel ($2, $3) of screenshot $1 as RRGGBB.
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

# The colours (RRGGBB, one per line) of the pixels "x,y x,y ..." ($2) of screenshot $1, in one pass.
pixels() {
  local format="" point
  for point in $2; do format+="%[hex:p{$point}]\n"; done
  convert "$1" -format "$format" info: | cut -c1-6
}

# How many pixels of screenshot $1 inside the rectangle WxH+X+Y ($2) have the colour #RRGGBB ($3). The
# precision keeps a count of a million or more a whole number instead of 1.04909e+06.
count_colour() {
  convert "$1" -crop "$2" +repage -fill black +opaque "#$3" -fill white -opaque "#$3" \
    -precision 16 -format '%[fx:round(mean*w*h)]' info:
}

# The program's windows with role $1 that are on screen.
windows_with_role() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true); do
    xprop -id "$window" WM_WINDOW_ROLE 2>/dev/null | grep -q "= \"$1\"" && echo "$window"
  done
  return 0
}

# The menu: the program's one window on screen that bypasses the window manager, other than the subtitle's
# overlay; nothing when no menu is open.
menu_window() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true); do
    xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
    xprop -id "$window" WM_WINDOW_ROLE 2>/dev/null | grep -q SubtitleWindow && continue
    echo "$window"
    return 0
  done
  return 0
}

# Right-clicks the background at (20, 20) of the primary monitor (its corner at origin_x, origin_y) and picks
# the menu's only item, 3 px right of and below the cursor; the program must be gone with status 0 within a
# second of the pick. $1 names the situation.
exit_through_menu() {
  xdotool mousemove $((${origin_x:-0} + 20)) $((${origin_y:-0} + 20)) click 3
  # The item is picked once the menu is on screen: on a loaded machine it may take longer than any fixed pause.
  local _
  for _ in $(seq 100); do
    [ -n "$(menu_window)" ] && break
    sleep 0.05
  done
  [ -n "$(menu_window)" ] || fail "$1: a right-click on the background opened no menu within 5 s"
  sleep 0.1
  xdotool mousemove $((${origin_x:-0} + 40)) $((${origin_y:-0} + 33)) click 1
  local picked
  picked=$(date +%s%N)
  wait_for_exit 5
  local took=$((($(date +%s%N) - picked) / 1000000))
  [ "$exit_status" = 0 ] || fail "$1: exit status $exit_status after the menu: $(tail -n 5 "$work/stderr")"
  [ "$took" -le "$exit_budget_ms" ] || fail "$1: the program took $took ms to end after the menu"
  pass "$1: the menu ends the program with status 0 in $took ms"
}

# The place of heart point k's button on the current screen: the table's corner plus the offset of the
# 800 x 600 reference area centred on the screen (truncated toward zero, as the show does).
heart_x=(342 307 250 168 97 48 20 12 19 49 100 160 221 277 324 345 389 433 489 551 610 659 674 674 671 644 595 518 451 400)
heart_y=(81 23 -23 -41 -19 31 93 157 220 278 327 367 404 449 491 540 485 436 388 348 301 250 192 132 77 26 -20 -37 -25 22)
place_coordinate() { awk -v c="$1" -v s="$2" -v o="$3" 'BEGIN { v = (c + s / 2) - o; printf "%d", (v < 0 ? -int(-v) : int(v)) }'; }
# The screen is the test's own $screen, WIDTHxHEIGHT: on a scaled screen its logical size.
button_left() {
  local size=${screen:?the screen the show lays itself out on}
  place_coordinate "${heart_x[$1 - 1]}" "${size%x*}" 400
}
button_top() {
  local size=${screen:?the screen the show lays itself out on}
  place_coordinate "${heart_y[$1 - 1]}" "${size#*x}" 300
}

# Clicks heart button K until a message box titled as PATTERN (a regular expression) shows, and prints its
# window, or nothing. A click that comes while an earlier box is still going is taken by that box, so a
# viewer clicks again: so does this, up to three times.
open_message_box() {
  local box=
  for _ in 1 2 3; do
    xdotool mousemove $(($(button_left "$1") + 70)) $(($(button_top "$1") + 45)) click 1
    box=$(timeout 8 xdotool search --sync --onlyvisible --name "$2" | head -n1 || true)
    [ -n "$box" ] && break
  done
  echo "$box"
}

# Closes the message box BOX, titled as PATTERN, with Return once it has the keyboard (under a sanitizer
# that can take a while); fails when it is still there after ten tries.
close_message_box() {
  wait_for_focus "$1"
  for _ in $(seq 10); do
    xdotool key Return
    sleep 0.5
    xdotool search --onlyvisible --name "$2" >/dev/null 2>&1 || return 0
  done
  return 1
}
