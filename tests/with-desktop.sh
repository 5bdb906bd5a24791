#!/usr/bin/env bash
# Runs a command on a desktop of its own, as a person's session looks when they start the show:
#   with-desktop.sh DESKTOP WIDTHxHEIGHT command [arguments...]
# DESKTOP: openbox, xfwm4, kwin-x11, mutter-x11 (X11 window managers on a private Xvfb) or mutter-wayland,
# kwin-wayland, weston (a Wayland compositor drawing into a private Xvfb, the program on its Xwayland).
# Around the command: a private runtime folder and session bus, the window manager, a tint2 panel reserving
# a strip at the bottom, and xev holding the keyboard. The command gets:
#   DISPLAY                         where the program runs
#   HEARTSTAGE_SCREENSHOT_DISPLAY   where a screenshot shows what a person sees (and where input is sent)
#   HEARTSTAGE_SCREEN_AREA          WxH+X+Y: the program's screen on the screenshot display
#   HEARTSTAGE_DESKTOP              the desktop's name
#   HEARTSTAGE_PANEL_COLOUR         RRGGBB: the panel's solid colour
#   HEARTSTAGE_PANEL_STRIP          WxH+X+Y: the strip the panel reserves, on the program's screen
#   HEARTSTAGE_TASKBAR              tint2, whose taskbar lists the managed windows, or none (Weston's panel)
#   HEARTSTAGE_TASK_COLOUR          RRGGBB: the colour of a taskbar entry on the panel
#   HEARTSTAGE_KEYBOARD_WINDOW      the window that had the keyboard before the command started
# Everything started here ends with the script, also on failure. A desktop that does not come up within
# its bound (HEARTSTAGE_DESKTOP_BOUND seconds a part, default 60) fails with a message naming what was missing
# and the last lines of each part's log; HEARTSTAGE_DESKTOP_KEEP_LOGS=FOLDER keeps those logs of a failed run.
set -euo pipefail
source "$(dirname "$0")/../tools/lib/xvfb.sh"

desktop=${1:?desktop}
size=${2:?WIDTHxHEIGHT}
shift 2
[ $# -gt 0 ] || { echo "with-desktop: no command" >&2; exit 2; }
case $desktop in
  openbox | xfwm4 | kwin-x11 | mutter-x11 | mutter-wayland | kwin-wayland | weston) ;;
  *) echo "with-desktop: unknown desktop '$desktop'" >&2; exit 2 ;;
esac

panel_colour=FF8000
task_colour=8000FF
panel_height=40
# How long a part of the desktop may take to come up: compositors start slowly on a busy machine.
bound=${HEARTSTAGE_DESKTOP_BOUND:-60}

base=$(mktemp -d "${TMPDIR:-/tmp}/heartstage-desktop.XXXXXX")
log=$base/log
mkdir -p "$log" "$base/run" "$base/config" "$base/cache" "$base/data"
chmod 0700 "$base/run"
servers=()

# The script's own stderr, kept apart: a check polled with its output silenced may still fail the desktop.
exec 9>&2
say() { echo "with-desktop[$desktop]: $*" >&9; }

# All processes below process $1, deepest first, so a compositor goes before the Xwayland it started. Read
# from /proc (a clean machine may have no ps); a name in the stat line may hold spaces, so the fields are
# counted from its closing parenthesis.
descendants() {
  cat /proc/[0-9]*/stat 2>/dev/null | awk -v root="$1" '
    function walk(p,   c) { for (c in parent) if (parent[c] == p) { walk(c); print c } }
    { rest = $0; sub(/^.*\) /, "", rest); split(rest, field, " "); parent[$1] = field[2] }
    END { walk(root) }'
}

cleanup() {
  local status=$? pid all_pids pids alive
  trap - EXIT INT TERM
  # The list holds the reading of it too (cat, awk), gone by now: kill passes over them.
  mapfile -t all_pids < <(descendants $$)
  pids=("${all_pids[@]}")
  [ ${#pids[@]} = 0 ] || kill -TERM "${pids[@]}" 2>/dev/null || true
  for _ in $(seq 30); do
    alive=()
    for pid in "${pids[@]}"; do
      if kill -0 "$pid" 2>/dev/null; then alive+=("$pid"); fi
    done
    pids=("${alive[@]}")
    [ ${#pids[@]} = 0 ] && break
    sleep 0.1
  done
  [ ${#pids[@]} = 0 ] || kill -KILL "${pids[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  # A server killed before it could clear its socket and lock leaves them to block the next one; so does a
  # compositor that reserved displays for its Xwayland (Mutter takes two and leaves both on TERM).
  local lock number lock_pid
  for lock in /tmp/.X*-lock; do
    [ -e "$lock" ] || continue
    number=${lock#/tmp/.X}
    number=${number%-lock}
    lock_pid=$(tr -d ' ' <"$lock" 2>/dev/null || true)
    if printf '%s\n' "${all_pids[@]}" | grep -qx "$lock_pid" ||
      { printf '%s\n' "${servers[@]}" | grep -qx "$number" && ! kill -0 "$lock_pid" 2>/dev/null; }; then
      kill -0 "$lock_pid" 2>/dev/null || rm -f "$lock" "/tmp/.X11-unix/X$number"
    fi
  done
  if [ "$status" != 0 ] && [ -n "${HEARTSTAGE_DESKTOP_KEEP_LOGS:-}" ]; then
    cp -r "$log" "$HEARTSTAGE_DESKTOP_KEEP_LOGS" 2>/dev/null || true
  fi
  rm -rf "$base"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Fails with what the desktop lacked and the last words of its parts.
give_up() {
  say "$*"
  local file
  for file in "$log"/*; do
    [ -s "$file" ] || continue
    echo "--- ${file##*/} (last lines)" >&9
    tail -n 8 "$file" >&9
  done
  exit 1
}

# Retries the check "$@" every 0.1 s for up to $1 seconds; false if it never held.
poll() {
  local deadline=$(($(date +%s) + $1))
  shift
  while [ "$(date +%s)" -lt "$deadline" ]; do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# As poll, but the desktop fails naming $2 if the check never held.
wait_until() {
  local seconds=$1 what=$2
  shift 2
  poll "$seconds" "$@" || give_up "no $what within $seconds s"
}

# Starts a private Xvfb of size $1, its display number in xvfb_number, or fails the desktop.
start_desktop_xvfb() {
  start_xvfb "$1" "$base/display-$RANDOM" "$log/xvfb" "with-desktop[$desktop]" || give_up "Xvfb did not start"
  servers+=("$xvfb_number")
}

# True once the root of the current display names a window manager's check window that names itself; a
# window manager that ended fails the desktop at once instead of at the end of the wait.
wm_is_up() {
  local check
  kill -0 "$wm_pid" 2>/dev/null || give_up "$desktop ended while starting"
  check=$(timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
  [ -n "$check" ] && timeout 5 xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$check"
}

# The root's work area "X Y W H" (of the first desktop).
work_area() { timeout 5 xprop -root _NET_WORKAREA 2>/dev/null | awk -F' = ' '/=/ {print $2}' | tr -d ',' | awk '{print $1, $2, $3, $4}'; }

panel_reserves_strip() {
  local area
  area=$(work_area)
  [ -n "$area" ] && [ "$(echo "$area" | awk '{print $4}')" -lt "$screen_height" ]
}

# The display Xwayland serves and its authority file, from the Xwayland process below the compositor.
# Weston starts Xwayland only when the first X client connects, having said where it listens.
find_xwayland() {
  local pid args
  if [ "$desktop" = weston ]; then
    xwayland_display=$(grep -o 'xserver listening on display :[0-9]*' "$log/wm" | head -n1 | awk '{print $NF}')
    xwayland_auth=
    [ -n "$xwayland_display" ] && return 0
    return 1
  fi
  for pid in $(descendants $$); do
    [ "$(cat /proc/"$pid"/comm 2>/dev/null)" = Xwayland ] || continue
    args=$(tr '\0' ' ' <"/proc/$pid/cmdline")
    xwayland_display=$(echo "$args" | grep -o ' :[0-9]*' | head -n1 | tr -d ' ')
    xwayland_auth=$(echo "$args" | grep -o -- '-auth [^ ]*' | awk '{print $2}' || true)
    [ -n "$xwayland_display" ] && return 0
  done
  return 1
}

xwayland_takes_clients() {
  kill -0 "$wm_pid" 2>/dev/null || give_up "$desktop ended while starting"
  find_xwayland || return 1
  DISPLAY=$xwayland_display XAUTHORITY=${xwayland_auth:-} timeout 5 xdpyinfo >/dev/null 2>&1
}

unset WAYLAND_DISPLAY XAUTHORITY DISPLAY SESSION_MANAGER DESKTOP_SESSION XDG_SESSION_TYPE XDG_CURRENT_DESKTOP
export XDG_RUNTIME_DIR=$base/run XDG_CONFIG_HOME=$base/config XDG_CACHE_HOME=$base/cache XDG_DATA_HOME=$base/data

# Nested Weston takes the pointer only after it has left its window and come back: room around the output.
case $desktop in
  weston) start_desktop_xvfb "$((${size%x*} + 100))x$((${size#*x} + 100))" ;;
  *) start_desktop_xvfb "$size" ;;
esac
outer=":$xvfb_number"
export DISPLAY=$outer

dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" >"$log/dbus" 2>&1 &
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
wait_until 10 "session bus" dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId

wayland_name=heartstage-wayland
case $desktop in
  openbox) openbox --sm-disable >"$log/wm" 2>&1 & ;;
  xfwm4) xfwm4 --compositor=on --sm-client-disable >"$log/wm" 2>&1 & ;;
  kwin-x11) QT_QPA_PLATFORM=xcb kwin_x11 --replace >"$log/wm" 2>&1 & ;;
  mutter-x11) mutter --x11 --replace --sm-disable >"$log/wm" 2>&1 & ;;
  mutter-wayland) mutter --nested --wayland --wayland-display="$wayland_name" --sm-disable >"$log/wm" 2>&1 & ;;
  kwin-wayland)
    # Debian's binary carries a file capability that makes it refuse to start without one; a copy has none.
    cp /usr/bin/kwin_wayland "$base/kwin_wayland"
    QT_QPA_PLATFORM=xcb "$base/kwin_wayland" --x11-display "$outer" --socket "$wayland_name" --xwayland \
      --width "${size%x*}" --height "${size#*x}" >"$log/wm" 2>&1 &
    ;;
  weston)
    # Weston's own panel is the panel here: its window manager for X clients knows no strut.
    printf '[shell]\npanel-position=bottom\npanel-color=0xff%s\nbackground-color=0xff000000\nlocking=false\n' \
      "$panel_colour" >"$base/weston.ini"
    weston --config="$base/weston.ini" --backend=x11-backend.so --use-pixman --xwayland --socket="$wayland_name" \
      --width="${size%x*}" --height="${size#*x}" --idle-time=0 >"$log/wm" 2>&1 &
    ;;
esac
wm_pid=$!

case $desktop in
  *-wayland | weston)
    wait_until "$bound" "Xwayland from $desktop" xwayland_takes_clients
    export WAYLAND_DISPLAY=$wayland_name DISPLAY=$xwayland_display
    [ -z "$xwayland_auth" ] || export XAUTHORITY=$xwayland_auth
    ;;
esac
wait_until "$bound" "window manager (_NET_SUPPORTING_WM_CHECK on the root of $DISPLAY)" wm_is_up

screen=$(screen_size)
screen_width=${screen%x*}
screen_height=${screen#*x}
# Where the program's screen lies on the screenshot display: all of it, or the compositor's output, which
# the nested compositors draw at the display's top left corner.
screen_area="${screen}+0+0"

start_tint2() {
  cat >"$base/tint2rc" <<EOF
# Solid colours a screenshot can tell apart: the panel, and a taskbar entry on it.
rounded = 0
border_width = 0
background_color = #$panel_colour 100
border_color = #000000 0

rounded = 0
border_width = 0
background_color = #$task_colour 100
border_color = #000000 0

panel_items = T
panel_size = 100% $panel_height
panel_margin = 0 0
panel_padding = 0 0 4
panel_background_id = 1
panel_position = bottom center horizontal
panel_layer = normal
panel_monitor = all
strut_policy = follow_size
panel_dock = 0
wm_menu = 0
autohide = 0
disable_transparency = 1
taskbar_mode = single_desktop
taskbar_padding = 4 4 4
taskbar_background_id = 0
taskbar_active_background_id = 0
taskbar_name = 0
taskbar_hide_inactive_tasks = 0
taskbar_distribute_size = 0
task_icon = 0
task_text = 1
task_centered = 1
task_maximum_size = 160 32
task_padding = 4 2 4
task_font_color = #FFFFFF 100
task_background_id = 2
task_active_background_id = 2
task_urgent_background_id = 2
task_iconified_background_id = 2
EOF
  # Now and then KWin, just started, never takes the strut of a panel mapped too early into its work area:
  # the panel is started again, as a session's autostart would retry a panel that did not settle.
  local attempt tint2_pid
  for attempt in 1 2 3; do
    tint2 -c "$base/tint2rc" >>"$log/tint2" 2>&1 &
    tint2_pid=$!
    poll $((bound / 3)) panel_reserves_strip && break
    say "the panel reserved no strip (attempt $attempt)"
    kill "$tint2_pid" 2>/dev/null || true
    wait "$tint2_pid" 2>/dev/null || true
  done
  wait_until 1 "panel strip (_NET_WORKAREA shorter than the screen)" panel_reserves_strip
  read -r _ _ _ area_height <<<"$(work_area)"
  panel_strip="${screen_width}x$((screen_height - area_height))+0+$area_height"
}

# Weston's panel: the rows of its colour at the bottom of the screen's middle column, once it is drawn.
weston_panel_drawn() {
  local rows
  timeout 10 import -display "$outer" -window root "$base/desktop.png" || return 1
  rows=$(convert "$base/desktop.png" -crop "1x${screen_height}+$((screen_width / 2))+0" +repage txt:- |
    awk -v colour="#$panel_colour" 'toupper($3) == colour {n++} END {print n + 0}')
  [ "$rows" -gt 0 ] || return 1
  panel_strip="${screen_width}x${rows}+0+$((screen_height - rows))"
}

if [ "$desktop" = weston ]; then
  # No taskbar: Weston's panel has none, and its window manager for X clients keeps no client list.
  taskbar=none
  wait_until "$bound" "Weston panel on screen" weston_panel_drawn
else
  taskbar=tint2
  start_tint2
fi

xev -name heartstage-keyboard-holder -geometry 400x200+40+40 >/dev/null 2>"$log/xev" &
keyboard_window=
find_keyboard_holder() {
  keyboard_window=$(timeout 5 xdotool search --onlyvisible --name '^heartstage-keyboard-holder$' 2>/dev/null | head -n1)
  [ -n "$keyboard_window" ]
}
wait_until "$bound" "xev window" find_keyboard_holder
# Activated through the window manager, or, where it takes no such request, clicked on as a person would,
# the pointer coming in from outside a nested compositor's window.
holds_keyboard() {
  timeout 5 xdotool windowactivate "$keyboard_window" >/dev/null 2>&1 || true
  sleep 0.2
  [ "$(timeout 5 xdotool getwindowfocus 2>/dev/null)" = "$keyboard_window" ] && return 0
  DISPLAY=$outer timeout 5 xdotool mousemove "$((screen_width + 50))" "$((screen_height + 50))" || true
  sleep 0.1
  DISPLAY=$outer timeout 5 xdotool mousemove 240 140 click 1 || true
  sleep 0.2
  [ "$(timeout 5 xdotool getwindowfocus 2>/dev/null)" = "$keyboard_window" ]
}
wait_until 20 "keyboard focus on xev" holds_keyboard

kill -0 "$wm_pid" 2>/dev/null || give_up "$desktop ended before the command could start"
export HEARTSTAGE_DESKTOP=$desktop HEARTSTAGE_SCREENSHOT_DISPLAY=$outer HEARTSTAGE_SCREEN_AREA=$screen_area
export HEARTSTAGE_PANEL_COLOUR=$panel_colour HEARTSTAGE_PANEL_STRIP=$panel_strip
export HEARTSTAGE_TASK_COLOUR=$task_colour HEARTSTAGE_KEYBOARD_WINDOW=$keyboard_window HEARTSTAGE_TASKBAR=$taskbar
say "up: program on $DISPLAY, screenshots of $outer area $screen_area, panel strip $panel_strip"
# Not exec: the desktop must be taken down after the command, whatever its end. Its status is the script's:
# a failure ends the script at once (set -e), and cleanup, on the way out, passes it on.
"$@"
