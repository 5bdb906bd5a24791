#!/usr/bin/env bash
# Runs a command on a private Xvfb screen: with-xvfb.sh WIDTHxHEIGHT command [arguments...]
# Xvfb picks a free display number itself (-displayfd), so tests can run side by side.
set -euo pipefail
size=$1
shift
display_file=$(mktemp)
xvfb_pid=
trap '[ -z "$xvfb_pid" ] || kill $xvfb_pid 2>/dev/null || true; [ -z "$xvfb_pid" ] || wait $xvfb_pid 2>/dev/null || true; rm -f "$display_file"' EXIT
# A server that reports its display but takes no client (seen when servers start side by side) is replaced.
for attempt in 1 2 3; do
  : >"$display_file"
  # -noreset: by default the server resets whenever its last client leaves (a program that ended, xdotool,
  # this very check), and a client connecting during the reset is turned away now and then.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.05
  done
  if [ -s "$display_file" ] && xdpyinfo -display ":$(head -n1 "$display_file")" >/dev/null 2>&1; then break; fi
  kill $xvfb_pid 2>/dev/null || true
  wait $xvfb_pid 2>/dev/null || true
  xvfb_pid=
  echo "with-xvfb: the X server did not take clients (attempt $attempt)" >&2
done
[ -n "$xvfb_pid" ] || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")"
unset WAYLAND_DISPLAY
"$@"
