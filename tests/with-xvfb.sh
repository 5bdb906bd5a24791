#!/usr/bin/env bash
# Runs a command on a private Xvfb screen: with-xvfb.sh WIDTHxHEIGHT command [arguments...]
# Xvfb picks a free display number itself (-displayfd), so tests can run side by side.
set -euo pipefail
source "$(dirname "$0")/../tools/lib/xvfb.sh"
size=$1
shift
display_file=$(mktemp)
xvfb_pid=
trap '[ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true; [ -z "$xvfb_pid" ] || wait "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
start_xvfb "$size" "$display_file" /dev/null with-xvfb || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$xvfb_number"
unset WAYLAND_DISPLAY
"$@"
