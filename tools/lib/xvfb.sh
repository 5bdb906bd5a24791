# shellcheck shell=bash
# Private Xvfb screens for the tests and the benchmarks: starting one on a free display, finding the one
# that tests/with-xvfb.sh started for the script that runs under it, and the size of the screen in use.
# Sourced; needs Xvfb and xdpyinfo.

# Starts a private Xvfb screen of size WIDTHxHEIGHT ($1) as a child of this shell, so the caller can end it
# and wait for it. Xvfb picks a free display number itself (-displayfd), which it writes to file $2 (the
# caller's to remove); its own messages are appended to file $3 (/dev/null for none); $4 names the caller in
# messages. Sets xvfb_pid and xvfb_number (the display number without its colon), or fails (status 1) with
# both empty after three servers in a row took no client: one that reports its display but takes no client
# is seen now and then when servers start side by side, and is replaced.
start_xvfb() {
  local size=$1 display_file=$2 log=$3 who=$4 attempt
  xvfb_pid=
  xvfb_number=
  for attempt in 1 2 3; do
    : >"$display_file"
    # -noreset: by default the server resets whenever its last client leaves (a program that ended, xdotool,
    # this very check), and a client connecting during the reset is turned away now and then.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$display_file" 2>>"$log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
      [ -s "$display_file" ] && break
      sleep 0.05
    done
    if [ -s "$display_file" ] && timeout 5 xdpyinfo -display ":$(head -n1 "$display_file")" >/dev/null 2>&1; then
      # shellcheck disable=SC2034  # the function's result, read by the script that sourced this file
      xvfb_number=$(head -n1 "$display_file")
      return 0
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    echo "$who: the X server did not take clients (attempt $attempt)" >&2
  done
  return 1
}

# The process id of the Xvfb that process $1 started (tests/with-xvfb.sh starts the server and then the
# command it runs, both as its children, so a script under it passes $PPID), or nothing. Read from /proc,
# where processes may end between the listing and the reading of their files.
xvfb_of_parent() {
  { cat /proc/[0-9]*/stat 2>/dev/null || true; } | awk -v parent="$1" '$2 == "(Xvfb)" && $4 == parent {print $1}'
}

# WIDTHxHEIGHT of the screen of $DISPLAY.
screen_size() { timeout 5 xdpyinfo | awk '/dimensions:/ {print $2}'; }
