#!/usr/bin/env bash
# The show's journey on a person's desktop (tests/with-desktop.sh: a window manager or compositor, a panel
# reserving a strip at the bottom, another program holding the keyboard), judged by screenshots: the stage
# takes the keyboard, covers the whole screen over the panel and has no taskbar entry, the subtitle's letters
# are seen, the heart's squares stand at their places, a clicked button's box is seen above the stage and
# closes with Return, the background's menu is seen above the stage and Esc closes it alone, giving the
# keyboard back to the stage, and Esc then ends the program with status 0.
# Every check is made and reported; the test fails at the end if any failed. The screenshots stay in the
# folder it prints.
source "$(dirname "$0")/lib.sh"
: "${HEARTSTAGE_DESKTOP:?run under tests/with-desktop.sh}"

shots=${HEARTSTAGE_SHOTS_DIR:-$work/shots}/$HEARTSTAGE_DESKTOP
rm -rf "$shots"
mkdir -p "$shots"
echo "screenshots: $shots"

missed=()
# A check that failed: said at once, counted for the end.
miss() {
  echo "MISS: $*" >&2
  missed+=("$*")
}
# Ends the test with every missed check.
finish() {
  if [ ${#missed[@]} -gt 0 ]; then
    printf '  - %s\n' "${missed[@]}" >&2
    fail "${#missed[@]} check(s) missed on $HEARTSTAGE_DESKTOP; screenshots in $shots"
  fi
  echo "all checks passed on $HEARTSTAGE_DESKTOP; screenshots in $shots"
}

screen=$(screen_size)
width=${screen%x*}
height=${screen#*x}
whole="${width}x${height}+0+0"
panel=$HEARTSTAGE_PANEL_COLOUR
background=203050
letters=00FF00
# The colours the stage itself can show: its background, the buttons' squares (unlit, lit) and the letters.
stage_colours="$background 0000FF FFFF00 $letters"

install_program sample
show="$work/show/Default"
convert -size 64x48 xc:"#$background" "GIF:$show/MGH_BG.gif"
square_buttons "$show"
# Lines of solid squares ("■", A1 F6 in GBK) and a name of them, in pure green.
printf '\xa1\xf6\xa1\xf6\xa1\xf6\xa1\xf6\r\n\xa1\xf6\xa1\xf6\xa1\xf6\r\n\xa1\xf6\xa1\xf6\r\n' >"$show/Subtitle.txt"
printf '[Love]\r\nName=\xa1\xf6\xa1\xf6\xa1\xf6\xa1\xf6\r\n[Color]\r\nColor=65280\r\n[Delay]\r\nSubtitle=10\r\nPainting=40\r\nFlicker=150\r\n' \
  >"$show/Config.ini"
numbered_messages "$show"

# The window with the keyboard, named: the other program, one of the program's by its role, or its id.
focus_owner() {
  local focus role
  focus=$(xdotool getwindowfocus 2>/dev/null || true)
  case $focus in
    "") echo nothing ;;
    "$HEARTSTAGE_KEYBOARD_WINDOW") echo "the other program (xev)" ;;
    *)
      role=$(xprop -id "$focus" WM_WINDOW_ROLE 2>/dev/null | grep -o '"[^"]*"' || true)
      echo "window $focus${role:+ $role}"
      ;;
  esac
}

# How many pixels of screenshot $1 inside the rectangle $2 are near the colour $3: a compositor may shade a
# window below another (a shadow, a dimmed panel), which leaves it seen but not in its exact colour.
count_near() {
  convert "$1" -crop "$2" +repage -fuzz 10% -fill black +opaque "#$3" -fill white -opaque "#$3" \
    -precision 16 -format '%[fx:round(mean*w*h)]' info:
}

# How many pixels of colour $2 the strip of screenshot $1 shows.
strip_count() { count_colour "$1" "$HEARTSTAGE_PANEL_STRIP" "$2"; }

park_pointer
screenshot "$shots/0-desktop.png"
[ "$(strip_count "$shots/0-desktop.png" "$panel")" -gt 0 ] || fail "the desktop's panel is not on screen before the show"
tasks_before=$(strip_count "$shots/0-desktop.png" "$HEARTSTAGE_TASK_COLOUR")

start_program
stage=$(wait_for_window MainWindow)

# While the subtitle rises (for several seconds more than these): its letters are seen in one screenshot
# or another, and the last, taken when any opening animation of the desktop is over, shows the stage alone.
# The name, in the same colour in the centre, is not counted, should a slow machine reach it by then.
name_box="344x32+$((width / 2 - 172))+$((height / 2 - 16))"
letters_seen=0
overlay_seen=0
for i in 1 2 3 4 5 6; do
  sleep 0.3
  [ -z "$(windows_with_role SubtitleWindow)" ] || overlay_seen=$((overlay_seen + 1))
  screenshot "$shots/1-rising$i.png"
  seen=$(($(count_colour "$shots/1-rising$i.png" "$whole" "$letters") -
    $(count_colour "$shots/1-rising$i.png" "$name_box" "$letters")))
  [ "$seen" -le "$letters_seen" ] || { letters_seen=$seen; letters_shot="$shots/1-rising$i.png"; }
done

# By now the stage has taken the keyboard from the program that had it: Esc depends on it.
if [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$stage" ]; then pass "the stage has the keyboard"
else miss "the stage does not have the keyboard (it is on $(focus_owner))"; fi
rising="$shots/1-rising$i.png"
if [ "$letters_seen" -gt 50 ]; then
  pass "the subtitle's letters are seen while it rises ($letters_seen pixels, $letters_shot)"
else
  miss "no subtitle letters seen while it rises (at most $letters_seen pixels of $letters in $i screenshots; the overlay window was mapped at $overlay_seen of them; $rising)"
fi

panel_seen=$(count_near "$rising" "$whole" "$panel")
if [ "$panel_seen" = 0 ]; then pass "the panel is nowhere on screen while the stage is up"
else miss "the panel is still seen over the stage ($panel_seen pixels of $panel; $rising)"; fi

stage_geometry=$(window_geometry "$stage")
if [ "$stage_geometry" = "$whole" ]; then pass "the stage's window is the whole screen ($stage_geometry)"
else miss "the stage's window is $stage_geometry, not the screen $whole"; fi

# The stage's colour at the corners, in the panel's strip (a quarter along, away from the centred letters) and where the other program's window
# is: nothing but the stage shows anywhere.
read -r strip_w strip_h strip_x strip_y <<<"$(echo "$HEARTSTAGE_PANEL_STRIP" | tr 'x+' '  ')"
probes="8,8 $((width - 9)),8 8,$((height - 9)) $((width - 9)),$((height - 9)) $((strip_x + strip_w / 4)),$((strip_y + strip_h / 2))"
holder=$(window_geometry "$HEARTSTAGE_KEYBOARD_WINDOW" 2>/dev/null || true)
if [ -n "$holder" ]; then
  read -r hw hh hx hy <<<"$(echo "$holder" | tr 'x+' '  ')"
  probes+=" $((hx + hw / 2)),$((hy + hh / 2))"
fi
other=$(pixels "$rising" "$probes" | grep -vcx "$background" || true)
if [ "$other" = 0 ]; then pass "the stage's background is seen at the corners, over the panel and over the other program"
else miss "$other of the probes ($probes) do not show the stage's background ($(pixels "$rising" "$probes" | tr '\n' ' '); $rising)"; fi

# The program's windows a taskbar lists, as "id(role) ...": the managed ones (in the root's client list) that
# neither skip the taskbar nor are of a kind a taskbar leaves out.
taskbar_entries() {
  local client_list window
  client_list=$(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*' || true)
  for window in $(xdotool search --pid "$program_pid" 2>/dev/null || true); do
    echo "$client_list" | grep -qix "$(printf '0x%x' "$window")" || continue
    xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR && continue
    xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null |
      grep -Eq '_NET_WM_WINDOW_TYPE_(DOCK|DESKTOP|TOOLBAR|MENU|SPLASH)' && continue
    printf '%s(%s) ' "$window" "$(xprop -id "$window" WM_WINDOW_ROLE 2>/dev/null | grep -o '"[^"]*"' | tr -d '"')"
  done
}

# No taskbar entry: none listed, and where the panel is still seen, no more entries on it than before.
if [ "$HEARTSTAGE_TASKBAR" = none ]; then
  echo "not judged: $HEARTSTAGE_DESKTOP has no taskbar"
else
  entries=$(taskbar_entries)
  tasks_now=$(strip_count "$rising" "$HEARTSTAGE_TASK_COLOUR")
  if [ -z "$entries" ] && { [ "$panel_seen" = 0 ] || [ "$tasks_now" -le "$tasks_before" ]; }; then
    pass "the program has no taskbar entry"
  else
    miss "the program has taskbar entries: windows listed without skipping the taskbar: ${entries:-none}; entry pixels on the panel $tasks_before before, $tasks_now now ($rising)"
  fi
fi

# The heart: every square where the heart's place for it says, unlit (blue) or lit (yellow).
wait_for_chase
sleep 0.3
screenshot "$shots/2-heart.png"
centres=""
for k in $(seq 30); do
  x=$(($(button_left "$k") + 50))
  y=$(($(button_top "$k") + 50))
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ "$x" -lt "$width" ] && [ "$y" -lt "$height" ] && centres+="$x,$y "
done
k=0
wrong=""
for colour in $(pixels "$shots/2-heart.png" "$centres"); do
  k=$((k + 1))
  [ "$colour" = 0000FF ] || [ "$colour" = FFFF00 ] || wrong+="$k:$colour "
done
if [ "$k" -ge 27 ] && [ -z "$wrong" ]; then pass "the heart's $k squares on screen stand at their places"
else miss "the heart's squares: $k on screen, wrong colour at ${wrong:-none} ($shots/2-heart.png)"; fi

# A click on button 1's square shows its box above the stage; Return closes it.
box=
# A click that comes before the button takes clicks is lost; a viewer clicks again.
for _ in 1 2 3; do
  click_at $(($(button_left 1) + 50)) $(($(button_top 1) + 50))
  box=$(timeout 8 xdotool search --sync --onlyvisible --name '^title1$' 2>/dev/null | head -n1 || true)
  [ -n "$box" ] && break
done
if [ -z "$box" ]; then
  miss "a click on button 1 showed no box titled title1"
else
  box_geometry=$(window_geometry "$box")
  read -r bw bh bx by <<<"$(echo "$box_geometry" | tr 'x+' '  ')"
  # Why screenshot $1 does not show the box on top, or nothing: where it is on top, little of its area has
  # the stage's colours or the panel's.
  box_hidden_in() {
    local colour count=0
    if [ "$bw" -le 0 ] || [ "$bx" -lt 0 ] || [ "$by" -lt 0 ] || [ $((bx + bw)) -gt "$width" ] ||
      [ $((by + bh)) -gt "$height" ]; then
      echo "it lies off the screen"
      return 0
    fi
    for colour in $stage_colours $panel; do count=$((count + $(count_colour "$1" "$box_geometry" "$colour"))); done
    [ $((count * 20)) -lt $((bw * bh)) ] ||
      echo "$count of its $((bw * bh)) pixels in the stage's or the panel's colours ($1)"
  }
  # A compositor may fade a new window in, so the box has a few seconds to come; then it must still be on top
  # a second later, while the light runs on beneath.
  for i in $(seq 8); do
    sleep 0.4
    screenshot "$shots/3-box.png"
    hidden=$(box_hidden_in "$shots/3-box.png")
    [ -n "$hidden" ] || break
  done
  if [ -z "$hidden" ]; then
    sleep 1
    screenshot "$shots/3-box-later.png"
    hidden=$(box_hidden_in "$shots/3-box-later.png")
    [ -z "$hidden" ] || hidden="seen, then hidden a second later: $hidden"
  fi
  if [ -z "$hidden" ]; then pass "the box ($box_geometry) is seen above the stage"
  else miss "the box ($box_geometry) is not seen above the stage: $hidden"; fi
  for _ in $(seq 10); do
    press Return
    sleep 0.5
    xdotool search --onlyvisible --name '^title1$' >/dev/null 2>&1 || break
  done
  screenshot "$shots/4-box-closed.png"
  if xdotool search --onlyvisible --name '^title1$' >/dev/null 2>&1; then
    miss "Return did not close the box (the keyboard is on $(focus_owner))"
    "$HEARTSTAGE_CLOSE_WINDOW" "$box" || true
    sleep 0.5
  else
    pass "Return closes the box"
  fi
fi

# A right-click on the background opens the menu above the stage; Esc closes the menu alone, and the keyboard
# goes back to the stage.
click_at 20 20 3
menu=
for _ in $(seq 20); do
  menu=$(menu_window)
  [ -n "$menu" ] && break
  sleep 0.1
done
if [ -z "$menu" ]; then
  miss "a right-click on the background opened no menu"
else
  sleep 0.3
  screenshot "$shots/5-menu.png"
  menu_geometry=$(window_geometry "$menu")
  read -r mw mh _ _ <<<"$(echo "$menu_geometry" | tr 'x+' '  ')"
  covered=0
  for colour in $stage_colours $panel; do
    covered=$((covered + $(count_colour "$shots/5-menu.png" "$menu_geometry" "$colour")))
  done
  if [ $((covered * 20)) -lt $((mw * mh)) ]; then pass "the menu ($menu_geometry) is seen above the stage"
  else miss "the menu ($menu_geometry) is not seen above the stage: $covered of its pixels in the stage's colours"; fi
  press Escape
  for _ in $(seq 30); do
    [ -z "$(menu_window)" ] && [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$stage" ] && break
    sleep 0.1
  done
  if [ -n "$(menu_window)" ]; then miss "Esc did not close the menu"
  elif ! kill -0 "$program_pid" 2>/dev/null; then miss "Esc on the menu ended the program"
  elif [ "$(xdotool getwindowfocus 2>/dev/null || true)" != "$stage" ]; then
    miss "the keyboard did not come back to the stage after the menu (it is on $(focus_owner))"
  else pass "Esc closes the menu alone and the keyboard comes back to the stage"; fi
fi

# Esc closes the stage, the heart being complete: the program ends with status 0.
sleep 0.3
press Escape
ended=
for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || { ended=1; break; }
  sleep 0.05
done
if [ -n "$ended" ]; then
  wait_for_exit 1
  if [ "$exit_status" = 0 ]; then pass "Esc ends the program with status 0"
  else miss "Esc: exit status $exit_status"; fi
else
  screenshot "$shots/6-after-esc.png"
  miss "Esc did not end the program within 5 s (the keyboard is on $(focus_owner), the stage is $stage)"
fi
finish
