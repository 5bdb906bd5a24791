#!/usr/bin/env bash
# A viewer's journey through the Windows build under Wine, read off the screen as on Linux: the stage over the
# whole screen, the subtitle rising with only its letters showing, the complete heart with the name in the
# centre, a click's message box above the stage closed with Return, the menu's exit with status 0 and the song
# heard all along; then a second run ended with Esc once the heart is complete, also with 0.
# Wine ends a program more slowly than Linux: without a window manager it waits up to 2 s for one to withdraw
# the stage it hides, so the ending is given 3 s, not 1.
#   HEARTSTAGE_WINDOWS_ZIP=heartstage-windows.zip journey_test.sh
# Runs on the X display, Wine prefix and locale tools/test-windows.sh sets up; its screenshots are kept in
# $HEARTSTAGE_SCREENSHOTS when that is set.
: "${HEARTSTAGE_WINDOWS_ZIP:?the zip under test}"
HEARTSTAGE_BINARY=$HEARTSTAGE_WINDOWS_ZIP
HEARTSTAGE_SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
source "$HEARTSTAGE_SOURCE/tests/e2e/lib.sh"

screen=$(screen_size)
width=${screen%x*}
height=${screen#*x}
exit_budget_ms=3000

# The zip unpacked as a person unpacks it: one folder with the programs and Default, here inside a folder
# named in Chinese ("爱的表演"), as a Chinese Windows names the folders of its users.
install_program() {
  rm -rf "$work/爱的表演"
  mkdir -p "$work/爱的表演"
  unzip -q "$HEARTSTAGE_WINDOWS_ZIP" -d "$work/爱的表演"
  show_dir=$work/爱的表演/heartstage-windows
  if [ ! -f "$show_dir/heartstage.exe" ] || [ ! -f "$show_dir/Default/Config.ini" ]; then
    fail "the zip has no heartstage.exe with Default beside it"
  fi
}

# Started from another folder, as Explorer's double-click starts it. There is no sound device: SDL's disk
# driver writes what would be heard to a file instead.
start_program() {
  (cd / && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/song.raw" exec wine "$show_dir/heartstage.exe" \
    >"$work/stdout" 2>"$work/stderr") &
  program_pid=$!
}

# The program's visible X windows (Wine names their class after the program file).
program_windows() { xdotool search --onlyvisible --classname heartstage.exe 2>/dev/null || true; }

# The stage: the program's window that covers the whole screen at its top-left corner, waited for up to 30 s.
wait_for_stage() {
  local window
  for _ in $(seq 300); do
    for window in $(program_windows); do
      [ "$(window_geometry "$window")" = "${screen}+0+0" ] && echo "$window" && return 0
    done
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing the stage: $(cat "$work/stderr")"
    sleep 0.1
  done
  fail "no stage over the whole screen within 30 s"
}

keep() { [ -z "${HEARTSTAGE_SCREENSHOTS:-}" ] || cp "$1" "$HEARTSTAGE_SCREENSHOTS/"; }

# The middles of the 30 buttons' squares that lie on the screen.
button_centres() {
  local k x y
  for k in $(seq 30); do
    x=$(($(button_left "$k") + 50))
    y=$(($(button_top "$k") + 50))
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ "$x" -lt "$width" ] && [ "$y" -lt "$height" ] && echo -n "$x,$y "
  done
}

# Waits up to 60 s for the complete heart: every button's square on screen, unlit (blue) or lit (yellow),
# and the name in the centre.
wait_for_heart() {
  local name_box="344x32+$((width / 2 - 172))+$((height / 2 - 16))" colour complete
  for _ in $(seq 60); do
    screenshot "$work/heart.png"
    complete=yes
    for colour in $(pixels "$work/heart.png" "$centres"); do
      [ "$colour" = 0000FF ] || [ "$colour" = FFFF00 ] || complete=
    done
    [ -n "$complete" ] && [ "$(count_colour "$work/heart.png" "$name_box" 00FF00)" -gt 20 ] && return 0
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before the heart was complete"
    sleep 1
  done
  keep "$work/heart.png"
  fail "the heart was not complete within 60 s"
}

prepare_show() {
  local show=$show_dir/Default
  square_buttons "$show"
  numbered_messages "$show"
  # Three lines of solid squares ("■", A1 F6 in GBK) and a name, all in pure green; 8 ms a step.
  printf '\xa1\xf6\xa1\xf6\xa1\xf6\r\n\xa1\xf6\xa1\xf6\r\n\xa1\xf6\r\n' >"$show/Subtitle.txt"
  printf '[Love]\r\nName=\xa1\xf6\xa1\xf6\xa1\xf6\xa1\xf6\r\n[Color]\r\nColor=65280\r\n[Delay]\r\nSubtitle=8\r\nPainting=40\r\nFlicker=150\r\n' \
    >"$show/Config.ini"
}

# shellcheck disable=SC2119  # the zip holds its own show: this install takes no argument
install_program
prepare_show
centres=$(button_centres)
start_program
wait_for_stage >/dev/null
pass "the stage covers the whole screen ($screen)"

# The subtitle's overlay rises from the bottom: its letters show, its key colour never.
green=0
for _ in $(seq 20); do
  screenshot "$work/rising.png"
  green=$(count_colour "$work/rising.png" "${screen}+0+0" 00FF00)
  [ "$green" -gt 50 ] && break
  sleep 0.3
done
keep "$work/rising.png"
[ "$green" -gt 50 ] || fail "no subtitle letters on screen while it rises ($green green pixels)"
key=$(count_colour "$work/rising.png" "${screen}+0+0" FF00FF)
[ "$key" = 0 ] || fail "the rising subtitle: $key pixels of the key colour on screen"
read -r letters_left letters_right < <(convert "$work/rising.png" -fill black +opaque '#00FF00' -fill white \
  -opaque '#00FF00' -trim -format '%O %w' info: | awk '{ split($1, o, "+"); print o[2], o[2] + $2 }')
off_centre=$(((letters_left + letters_right) / 2 - width / 2))
[ "${off_centre#-}" -le 6 ] || fail "the subtitle is $off_centre px off the screen's centre"
pass "the subtitle rises with only its letters showing ($green pixels of them, none of the key colour)"

wait_for_heart
keep "$work/heart.png"
key=$(count_colour "$work/heart.png" "${screen}+0+0" FF00FF)
[ "$key" = 0 ] || fail "the heart: $key pixels of the key colour on screen"
pass "the heart is complete, its buttons' key colour cut out, the name in the centre"

# A click on button 5 shows its message in the system's box, above the stage; Return closes it.
box=
for _ in 1 2 3; do
  xdotool mousemove $(($(button_left 5) + 50)) $(($(button_top 5) + 50)) click 1
  box=$(timeout 8 xdotool search --sync --onlyvisible --name '^title5$' | head -n1 || true)
  [ -n "$box" ] && break
done
[ -n "$box" ] || fail "a click on button 5 showed no box titled title5"
sleep 0.5
screenshot "$work/box.png"
keep "$work/box.png"
read -r box_width box_height box_x box_y < <(window_geometry "$box" | tr 'x+' '  ')
# The box's own face shows where it stands: none of the stage's colours come through from beneath.
inside=$(pixels "$work/box.png" "$((box_x + box_width / 2)),$((box_y + box_height - 8))")
case $inside in
  0000FF | FFFF00 | FF00FF | 00FF00) fail "the box is beneath the stage (colour $inside at its foot)" ;;
esac
pass "the message box shows above the stage (${box_width}x${box_height} at $box_x,$box_y)"
closed=
for _ in $(seq 10); do
  xdotool key Return
  sleep 0.5
  if ! xdotool search --onlyvisible --name '^title5$' >/dev/null 2>&1; then
    closed=yes
    break
  fi
done
[ -n "$closed" ] || fail "Return did not close the message box"
pass "Return closes the message box"

# The right-click menu's only item, just right of and below the cursor, ends the program with status 0.
xdotool mousemove 20 20 click 3
sleep 1.5
screenshot "$work/menu.png"
keep "$work/menu.png"
xdotool mousemove 40 31 click 1
picked=$(date +%s%N)
wait_for_exit 10
took=$((($(date +%s%N) - picked) / 1000000))
[ "$exit_status" = 0 ] || fail "the menu's exit: status $exit_status: $(tail -n 5 "$work/stderr")"
[ "$took" -le "$exit_budget_ms" ] || fail "the program took $took ms to end after the menu"
pass "the menu ends the program with status 0 in $took ms"

# The song played all along: seconds of 44.1 kHz 16-bit stereo, and no silence.
read -r seconds loudness < <(python3 -c '
import math, struct, sys
data = open(sys.argv[1], "rb").read()
samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
print(int(len(samples) / 2 / 44100), int(math.sqrt(sum(s * s for s in samples[::50]) / max(1, len(samples[::50])))))
' "$work/song.raw")
if [ "$seconds" -lt 5 ] || [ "$loudness" -lt 500 ]; then
  fail "the song: $seconds s played, loudness $loudness"
fi
pass "the song played through the show ($seconds s, RMS $loudness)"

# Again, ended with Esc once the heart is complete.
start_program
wait_for_stage >/dev/null
wait_for_heart
xdotool mousemove 20 20
xdotool key Escape
wait_for_exit 10
[ "$exit_status" = 0 ] || fail "Esc after the painting: status $exit_status"
pass "Esc after the painting ends the program with status 0"
