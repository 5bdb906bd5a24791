#!/usr/bin/env bash
# Whatever the show folder holds, the show's memory stays bounded: under 200 MB at 1366 x 768 with an
# animation of 300 frames whose every pixel changes at every frame, and with every file at the largest the
# show reads; a background past the largest picture the show decodes gives the fallback colour at once. In
# each case the stage is up, the program alive without an error box, and the menu still ends it.
# Usage: memory_test.sh
source "$(dirname "$0")/lib.sh"

: "${HEARTSTAGE_MAKE_CHANGING_GIF:?the tool that writes changing animations}"
limit_kb=$((200 * 1024))
fast_config=$'[Love]\r\nName=Test\r\n[Delay]\r\nSubtitle=1\r\nPainting=10\r\n'

fresh_show() {
  install_program sample
  show="$work/show/Default"
  printf '%s' "$fast_config" >"$show/Config.ini"
}

kilobytes() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$program_pid/status"; }

# Starts the show, samples its resident memory every half second for $1 seconds, and fails if its peak
# reached the limit or if it kept growing over the second half (frames piling up). $2 names the case; $3 is
# how many MB a sample of the second half may stand above the first of them (by default 16: four frames at
# 1366 x 768).
watch_memory() {
  local seconds=$1 name=$2 margin_mb=${3:-16} samples=() i half peak
  start_program
  wait_for_window >/dev/null
  for i in $(seq $((seconds * 2))); do
    sleep 0.5
    kill -0 "$program_pid" 2>/dev/null || fail "$name: the program died: $(tail -n 5 "$work/stderr")"
    samples+=("$(kilobytes VmRSS)")
  done
  peak=$(kilobytes VmHWM)
  half=$((${#samples[@]} / 2))
  echo "$name: resident $((samples[half] / 1024)) MB halfway, $((samples[-1] / 1024)) MB at the end," \
    "peak $((peak / 1024)) MB"
  [ "$peak" -lt "$limit_kb" ] || fail "$name: the show's memory peaked at $((peak / 1024)) MB"
  for i in $(seq "$half" $((${#samples[@]} - 1))); do
    [ "${samples[i]}" -lt $((samples[half] + margin_mb * 1024)) ] ||
      fail "$name: the memory grew from $((samples[half] / 1024)) to $((samples[i] / 1024)) MB"
  done
  [ -z "$(xdotool search --onlyvisible --name '^heartstage$' 2>/dev/null || true)" ] || fail "$name: an error box"
}

# The colours of the screen's top-left pixel (always background there) in $1 screenshots a second apart.
corner_colours() {
  local i
  for i in $(seq "$1"); do
    screenshot "$work/corner.png"
    pixel "$work/corner.png" 5 5
    sleep 1
  done
}

fresh_show
"$HEARTSTAGE_MAKE_CHANGING_GIF" 1366 768 300 2 "$show/MGH_BG.gif"
watch_memory 20 "300 frames of 1366 x 768 changing everywhere"
[ "$(corner_colours 4 | sort -u | wc -l)" -gt 1 ] || fail "the animation does not play"
pass "a 300-frame animation changing everywhere plays within the memory"
exit_through_menu "a 300-frame animation"

fresh_show
# An animation at the largest picture, in a file at the largest background; button pictures of that size
# (PNG inside, as the show reads by content) in files at their largest; texts at theirs.
"$HEARTSTAGE_MAKE_CHANGING_GIF" 2048 2048 20 5 "$show/MGH_BG.gif"
truncate -s 16M "$show/MGH_BG.gif"
for name in MGH_Default.bmp MGH_Focus.bmp; do
  convert -size 2048x2048 xc:gray -seed "${#name}" +noise Random -colorspace gray -threshold 50% \
    -fill '#FF90B9' -opaque white -type palette "PNG8:$show/$name"
  truncate -s 4M "$show/$name"
done
line=$'\xc4\xe3\xba\xc3 a line of the subtitle, over and over\r\n'
(set +o pipefail; yes "${line%$'\n'}" | head -c 1048576) >"$show/Subtitle.txt"
(set +o pipefail; yes $'message|title\r' | head -c 1048576) >"$show/MsgBox.txt"
{
  printf '%s' "$fast_config"
  set +o pipefail
  yes $'; a comment\r' | head -c $((1048576 - ${#fast_config}))
  set -o pipefail
} >"$show/Config.ini"
# Its animation is decoded as it plays, and holds one of its 2048 x 2048 frames (16 MB) more or less from one
# moment to the next: two such frames of margin. Frames piling up would add 16 MB with every frame.
watch_memory 20 "every file at the largest the show reads" 32
pass "every file at its largest stays within the memory"
# Each 2048 x 2048 frame is decoded on the user-interface thread as it comes. In the unoptimised build the
# tests run, that takes it a few hundred milliseconds a frame, and the ending waits for the chase's last step
# behind them; the optimised build ends here within 50 ms.
exit_budget_ms=5000 exit_through_menu "every file at its largest"

fresh_show
"$HEARTSTAGE_MAKE_CHANGING_GIF" 2100 2100 2 5 "$show/MGH_BG.gif"
start_program
wait_for_window >/dev/null
sleep 1
screenshot "$work/fallback.png"
[ "$(pixel "$work/fallback.png" 5 5)" = C0C0C0 ] ||
  fail "a 2100 x 2100 background: $(pixel "$work/fallback.png" 5 5) where the fallback grey was expected"
pass "a background past the largest picture gives the fallback colour"
exit_through_menu "a background past the largest picture"
