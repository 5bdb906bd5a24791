#!/usr/bin/env bash
# Runs a command on a private Xvfb screen: with-xvfb.sh WIDTHxHEIGHT command [arguments...]
# Xvfb picks a free display number itself (-displayfd), so tests can run side by side.
set -euo pipefail
source "$(dirname "$0")/../tools/lib/xvfb.sh"
size=$1
shift
display_file=$(mktemp)
xvfb_pid=
# The server ends with the script, whatever the command's end.
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -f "$display_file"
}
trap stop_xvfb EXIT
if ! start_xvfb "$size" "$display_file" /dev/null with-xvfb; then
  echo "with-xvfb: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$xvfb_number"
unset WAYLAND_DISPLAY
"$@"
