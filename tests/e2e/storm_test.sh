#!/usr/bin/env bash
# Storms of input in every phase: hundreds of clicks, double-clicks, right-clicks and Esc presses within
# seconds while the subtitle rises and the heart is painted, then again while the light runs. The program
# must not hang or die, must never run more than one chase worker, and Esc must still end it at once.
source "$(dirname "$0")/lib.sh"

screen=$(screen_size)
width=${screen%x*}
height=${screen#*x}

install_program sample
# No subtitle text (the overlay still rises one screen, about 2.3 s) and a painting of 29 x 0.8 s: the first
# storm is over before Esc may close the stage. The name is a row of solid squares in pure green, so the
# end of the painting can be seen on the screen.
printf '[Love]\r\nName=\xa1\xf6\xa1\xf6\xa1\xf6\r\n[Color]\r\nColor=65280\r\n[Delay]\r\nSubtitle=3\r\nPainting=800\r\nFlicker=50\r\n' \
  >"$work/show/Default/Config.ini"
: >"$work/show/Default/Subtitle.txt"
start_program
wait_for_window >/dev/null

# The most chase workers seen at once, sampled every 10 ms into a file while the storms last.
workers_file="$work/most-workers"
echo 0 >"$workers_file"
(
  most=0
  while kill -0 "$program_pid" 2>/dev/null; do
    now=$(cat /proc/"$program_pid"/task/*/comm 2>/dev/null | grep -c '^chase$' || true)
    if [ "$now" -gt "$most" ]; then most=$now; echo "$most" >"$workers_file"; fi
    sleep 0.01
  done
) &
sampler=$!

# $1 inputs at random places, all given to one xdotool run so that they come within seconds; $2 = yes to
# press Esc among them.
storm() {
  local commands=() x y
  for _ in $(seq "$1"); do
    x=$((20 + RANDOM % (width - 20)))
    y=$((20 + RANDOM % (height - 20)))
    case $((RANDOM % 5)) in
      0) commands+=(mousemove "$x" "$y" click 1) ;;
      1) commands+=(mousemove "$x" "$y" click --repeat 2 --delay 30 1) ;;
      # The menu opens at the cursor; a click at (5, 5), outside it, closes it without a choice.
      2) commands+=(mousemove "$x" "$y" click 3 mousemove 5 5 click 1) ;;
      3) if [ "$2" = yes ]; then commands+=(key Escape); else commands+=(mousemove 5 5 click 1); fi ;;
      4) commands+=(key Return) ;;  # closes a message box that a click may have opened
    esac
  done
  local started
  started=$(date +%s%N)
  # Some inputs land where X has nothing to give them to; xdotool reports that, which is no failure here.
  xdotool "${commands[@]}" 2>>"$work/xdotool.log" || true
  if ! kill -0 "$program_pid" 2>/dev/null; then
    wait_for_exit 1
    fail "the program ended during the storm with status $exit_status: $(tail -n 5 "$work/stderr")"
  fi
  storm_took=$((($(date +%s%N) - started) / 1000000))
}

started=$SECONDS
storm 200 yes
pass "200 inputs in $storm_took ms during the subtitle and the painting, Esc included: still running"
[ -n "$(windows_with_role MainWindow)" ] || fail "the stage is gone after the first storm"
[ $((SECONDS - started)) -lt 24 ] || fail "the first storm outlasted the painting; the test needs a longer one"
# Let the painting finish: the name shows with the last button. The storm's double-clicks may have left
# the chase off; one more turns it on.
name_box="344x32+$((width / 2 - 172))+$((height / 2 - 16))"
xdotool mousemove 5 5 click 1 key Return Return
for _ in $(seq 600); do
  screenshot "$work/now.png"
  [ "$(count_colour "$work/now.png" "$name_box" 00FF00)" -gt 20 ] && break
  sleep 0.1
done
[ "$(count_colour "$work/now.png" "$name_box" 00FF00)" -gt 20 ] || fail "the painting never ended"
sleep 0.3
[ "$(chase_workers)" = 1 ] || xdotool mousemove 5 5 click --repeat 2 --delay 60 1
for _ in $(seq 50); do
  [ "$(chase_workers)" = 1 ] && break
  sleep 0.1
done
[ "$(chase_workers)" = 1 ] || fail "no chase after the painting"
storm 200 no
pass "200 inputs in $storm_took ms while the light runs: still running"
most_workers=$(cat "$workers_file")
[ "$most_workers" -le 1 ] || fail "$most_workers chase workers at once"
[ "$most_workers" -eq 1 ] || fail "no chase worker seen at all"
pass "never more than one chase worker"

# Whatever the storm left open (a box, a menu) is closed; then Esc closes the stage at once.
xdotool mousemove 5 5 click 1
xdotool key Return Return
sleep 0.5
xdotool key Escape
started=$(date +%s%N)
wait_for_exit 5
took=$((($(date +%s%N) - started) / 1000000))
[ "$exit_status" = 0 ] || fail "exit status $exit_status after Esc: $(tail -n 5 "$work/stderr")"
[ "$took" -le "$exit_budget_ms" ] || fail "Esc took $took ms to end the program"
kill "$sampler" 2>/dev/null || true
pass "after the storms Esc ends the program with status 0 in $took ms"
