#!/usr/bin/env bash
# A viewer's journey through the show, read off the screen: the subtitle rises and leaves, the 30 buttons
# stand at the heart's places, the name shows in the centre in the configured colour, a double-click
# pauses the running light and another resumes it, and the menu ends the show with status 0.
# The buttons are distinctive: a blue square (lit: yellow) in the middle of a magenta picture.
# On a scaled screen (an argument dpi=N sets Xft.dpi, qt=F sets QT_SCALE_FACTOR) the show must look as on an unscaled
# screen of the logical size, drawn at the screen's own resolution; nowhere may the key colour show.
# With two monitors (monitors=right: the primary right of the other; monitors=below: under it) everything
# of the show stays on the primary: the rest of the desktop stays as it was (black).
source "$(dirname "$0")/lib.sh"

scale=1
origin_x=0
origin_y=0
device=$(screen_size)
for argument in "$@"; do
  case $argument in
    monitors=right)
      xrandr --setmonitor OTHER 1366/361x768/203+0+0 none >/dev/null
      xrandr --setmonitor '*PRIMARY' 1920/508x1080/286+1366+0 none >/dev/null
      origin_x=1366 device=1920x1080
      ;;
    monitors=below)
      xrandr --setmonitor OTHER 1366/361x768/203+0+0 none >/dev/null
      xrandr --setmonitor '*PRIMARY' 1920/508x1080/286+0+768 none >/dev/null
      origin_y=768 device=1920x1080
      ;;
    dpi=*)
      echo "Xft.dpi: ${argument#dpi=}" | xrdb -merge
      scale=$(awk -v d="${argument#dpi=}" 'BEGIN { print d / 96 }')
      ;;
    qt=*)
      export QT_SCALE_FACTOR=${argument#qt=}
      scale=${argument#qt=}
      ;;
  esac
done
# The primary monitor in the screen's own pixels, and the logical screen the show lays itself out on.
width=${device%x*}
height=${device#*x}
screen="$(awk -v w="$width" -v s="$scale" 'BEGIN { printf "%d", w / s }')x$(awk -v h="$height" -v s="$scale" 'BEGIN { printf "%d", h / s }')"
# A logical coordinate in the screen's own pixels.
scaled() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }'; }

# A screenshot of the primary monitor to $1; what lies outside it must be untouched by the show.
screenshot_primary() {
  screenshot "$1.desktop.png"
  convert "$1.desktop.png" -crop "${width}x${height}+${origin_x}+${origin_y}" +repage "$1"
  if [ "$origin_x$origin_y" != 00 ]; then
    local outside
    outside=$(convert "$1.desktop.png" -fill black -draw "rectangle $origin_x,$origin_y $((origin_x + width - 1)),$((origin_y + height - 1))" \
      -fill white +opaque black -format '%[fx:round(mean*w*h)]' info:)
    [ "$outside" = 0 ] || fail "$2: $outside pixels of the show outside the primary monitor"
  fi
}

# No pixel of screenshot $1 has the key colour: where it shows, the shape and the picture disagree.
no_key_colour() {
  local key
  key=$(count_colour "$1" "${width}x${height}+0+0" FF00FF)
  [ "$key" = 0 ] || fail "$2: $key pixels of the key colour on screen"
}

install_program sample
show="$work/show/Default"
square_buttons "$show"
# Three lines of solid squares ("■", A1 F6 in GBK) and a name, all in pure green.
printf '\xa1\xf6\xa1\xf6\xa1\xf6\r\n\xa1\xf6\xa1\xf6\r\n\xa1\xf6\r\n' >"$show/Subtitle.txt"
# With another monitor above the primary, the letters leave the primary through its top edge for as many
# steps as the subtitle has pixels of lines: enough lines that screenshots see that part of the way.
if [ "$origin_x$origin_y" != 00 ]; then
  for _ in $(seq 40); do printf '\xa1\xf6\xa1\xf6\r\n'; done >"$show/Subtitle.txt"
fi
# 6 ms a step: the rise takes some seconds, long enough for a loaded machine's first screenshot to find it.
printf '[Love]\r\nName=\xa1\xf6\xa1\xf6\xa1\xf6\xa1\xf6\r\n[Color]\r\nColor=65280\r\n[Delay]\r\nSubtitle=6\r\nPainting=40\r\nFlicker=150\r\n' \
  >"$show/Config.ini"

start_program
wait_for_window >/dev/null
sleep 1
screenshot_primary "$work/rising.png" "the rising subtitle"
[ -n "$(windows_with_role SubtitleWindow)" ] || fail "no subtitle overlay while the subtitle should rise"
green=$(count_colour "$work/rising.png" "${width}x${height}+0+0" 00FF00)
[ "$green" -gt 50 ] || fail "no subtitle letters on screen while it rises ($green green pixels)"
no_key_colour "$work/rising.png" "the rising subtitle"
# The letters are centred: their leftmost and rightmost columns lie as far from the screen's edges.
read -r letters_left letters_right < <(convert "$work/rising.png" -fill black +opaque '#00FF00' -fill white \
  -opaque '#00FF00' -trim -format '%O %w' info: | awk '{ split($1, o, "+"); print o[2], o[2] + $2 }')
off_centre=$(( (letters_left + letters_right) / 2 - width / 2 ))
[ "${off_centre#-}" -le $(( $(scaled 4) + 2 )) ] || fail "the subtitle is $off_centre px off the screen's centre"
pass "the subtitle rises, centred ($green pixels of its letters on screen)"
if [ "$origin_x$origin_y" != 00 ]; then
  # Until the overlay has gone, its letters never reach the other monitor.
  for i in $(seq 40); do
    [ -n "$(windows_with_role SubtitleWindow)" ] || break
    screenshot_primary "$work/rising$i.png" "the subtitle on its way up"
  done
  pass "the subtitle stays on the primary monitor all the way up"
fi

# The end of the show's sequence starts the chase; by then the name shows.
wait_for_chase
sleep 0.3
screenshot_primary "$work/done.png" "the complete heart"
name_box="$(scaled 344)x$(scaled 32)+$((width / 2 - $(scaled 172)))+$((height / 2 - $(scaled 16)))"
[ "$(count_colour "$work/done.png" "$name_box" 00FF00)" -gt 20 ] || fail "the name does not show in the centre"
pass "the name shows in the centre in the configured colour"
[ -z "$(windows_with_role SubtitleWindow)" ] || fail "the subtitle overlay is still there after the painting"
pass "the subtitle has left and its overlay is gone"

# The middles of the 30 buttons' squares that lie on the screen.
centres=""
for k in $(seq 30); do
  x=$(scaled $(($(button_left "$k") + 50)))
  y=$(scaled $(($(button_top "$k") + 50)))
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ "$x" -lt "$width" ] && [ "$y" -lt "$height" ] && centres+="$x,$y "
done

# Every button's square where the heart's place for it says, unlit (blue) or lit (yellow).
screenshot_primary "$work/heart.png" "the heart"
k=0
for colour in $(pixels "$work/heart.png" "$centres"); do
  k=$((k + 1))
  [ "$colour" = 0000FF ] || [ "$colour" = FFFF00 ] || fail "square $k of the heart: colour $colour, not its square"
done
[ "$k" -ge 27 ] || fail "only $k buttons' squares lie on the screen"
no_key_colour "$work/heart.png" "the heart"
pass "the buttons stand at the heart's places ($k squares on screen checked), their key colour cut out"

# The light runs; lit buttons counted at the squares' middles.
lit_count() { pixels "$1" "$centres" | grep -c FFFF00 || true; }
lit_seen=0
for i in 1 2 3 4; do
  screenshot_primary "$work/running$i.png" "the running light"
  lit_seen=$((lit_seen + $(lit_count "$work/running$i.png")))
  sleep 0.2
done
[ "$lit_seen" -ge 2 ] || fail "the light does not run ($lit_seen lit buttons in 4 screenshots)"
pass "the light runs round the heart"

xdotool mousemove $((origin_x + 20)) $((origin_y + 20)) click --repeat 2 --delay 80 1
sleep 0.6
for i in 1 2; do
  screenshot_primary "$work/paused$i.png" "the paused light"
  [ "$(lit_count "$work/paused$i.png")" = 0 ] || fail "a button is still lit after the double-click"
  sleep 0.4
done
pass "a double-click on the background stops the light, every button unlit"

xdotool mousemove $((origin_x + 20)) $((origin_y + 20)) click --repeat 2 --delay 80 1
lit_seen=0
for i in 1 2 3 4 5; do
  sleep 0.2
  screenshot_primary "$work/resumed$i.png" "the resumed light"
  lit_seen=$((lit_seen + $(lit_count "$work/resumed$i.png")))
done
[ "$lit_seen" -ge 2 ] || fail "another double-click did not resume the light"
pass "another double-click resumes it"

exit_through_menu "after the show"
