#!/usr/bin/env bash
# Runs a command on a machine made busy on purpose: one process per core spins while it runs, as the guests
# of a crowded host would take the cores from under it. The spinners are ours and bounded: each ends with the
# command, and in any case after BUSY_HOST_SECONDS (default 900), should this script itself be killed.
# Usage: bench/busy-host.sh COMMAND [ARGUMENTS...]   (exits with the command's status)
# Optional: BUSY_HOST_SPINNERS (default: the number of cores), BUSY_HOST_NICE (default 0: the spinners run at
# the command's own priority, as another guest's work would).
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: bench/busy-host.sh COMMAND [ARGUMENTS...]" >&2
  exit 64
fi
spinners=${BUSY_HOST_SPINNERS:-$(nproc)}
limit=${BUSY_HOST_SECONDS:-900}
niceness=${BUSY_HOST_NICE:-0}

pids=()
stop_spinners() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
trap stop_spinners EXIT
trap 'exit 130' INT TERM

for ((i = 0; i < spinners; i++)); do
  # timeout sends its TERM to the shell, which dies at once: its loop never sleeps nor forks.
  nice -n "$niceness" timeout "$limit" sh -c 'while :; do :; done' &
  pids+=("$!")
done

status=0
"$@" || status=$?
stop_spinners
exit "$status"
