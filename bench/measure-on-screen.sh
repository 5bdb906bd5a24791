#!/usr/bin/env bash
# Runs heartstage and the peer page in Chromium one after the other, RUNS times, on the X server of $DISPLAY
# (started by tests/with-xvfb.sh, whose Xvfb is our parent's child), and prints one tab-separated line per
# program and run: screen, program, run, start-up ms, CPU % of one core, X server CPU %, RSS MB, PSS MB,
# anonymous PSS MB, processes, wake-ups a second (voluntary context switches of all threads). Each thread's
# wake-ups go to WORK_FOLDER/threads.tsv (screen, program, run, thread name, wake-ups a second). Everything is
# observed from outside: the screen through bench/stage_probe, the rest in /proc.
# Usage: measure-on-screen.sh WORK_FOLDER RUNS   (WORK_FOLDER as bench/run-benchmarks.sh lays it out)
# BENCH_PEER=0 leaves the peer out.
set -euo pipefail
source "$(dirname "$0")/../tools/lib/xvfb.sh"
work=$1
runs=$2
probe=$work/stage_probe
sample_seconds=${BENCH_SAMPLE_SECONDS:-20}
settle_seconds=${BENCH_SETTLE_SECONDS:-3}
size=$(screen_size)
ticks_per_second=$(getconf CLK_TCK)

# "PID TICKS" of every process of the session, or of the process PID alone with -p.
cpu_ticks() {
  local field=4
  [ "$1" = -p ] && { field=0; shift; }
  # Processes may end between the listing and the reading of their files.
  { cat /proc/[0-9]*/stat 2>/dev/null || true; } | awk -v id="$1" -v field="$field" '
    { pid = $1; sub(/^.*\) /, ""); if ((field == 0 && pid == id) || (field > 0 && $field == id)) print pid, $12 + $13 }'
}

session_pids() { cpu_ticks "$1" | awk '{print $1}'; }

# CPU % of one core used between two cpu_ticks listings taken `seconds` apart; processes born in between count
# whole, processes gone in between are lost (Chromium's stay up while the page runs).
cpu_percent() {
  awk -v seconds="$3" -v hz="$ticks_per_second" '
    FNR == NR { before[$1] = $2; next }
    { used += $2 - ($1 in before ? before[$1] : 0) }
    END { printf "%.2f", used / hz / seconds * 100 }' "$1" "$2"
}

# "RSS_MB PSS_MB ANONYMOUS_PSS_MB PROCESSES" summed over the given processes. PSS shares each page among the
# processes that map it, other programs on the machine included; the anonymous part (heap, stacks) is the
# programs' own data, whatever else runs.
memory_of() {
  local pid rss=0 pss=0 anonymous=0 count=0 line
  for pid in "$@"; do
    line=$(awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} /^Pss_Anon:/ {u = $2} END {print r + 0, p + 0, u + 0}' \
      "/proc/$pid/smaps_rollup" 2>/dev/null) || continue
    read -r line_rss line_pss line_anonymous <<<"$line"
    rss=$((rss + line_rss))
    pss=$((pss + line_pss))
    anonymous=$((anonymous + line_anonymous))
    count=$((count + 1))
  done
  awk -v r="$rss" -v p="$pss" -v u="$anonymous" -v n="$count" \
    'BEGIN {printf "%.1f\t%.1f\t%.1f\t%d", r / 1024, p / 1024, u / 1024, n}'
}

# "TID NAME SWITCHES" of every thread of the given processes: its voluntary context switches so far, each a
# time the thread gave up the processor to wait (for a timer, an event, a lock): a wake-up to come.
thread_switches() {
  local pid task
  for pid in "$@"; do
    for task in /proc/"$pid"/task/*; do
      # Threads may end between the listing and the reading.
      awk -v tid="${task##*/}" -v name="$(tr ' ' _ 2>/dev/null <"$task/comm")" \
        '/^voluntary_ctxt_switches/ {print tid, name, $2}' "$task/status" 2>/dev/null || true
    done
  done
}

# "NAME WAKE-UPS_A_SECOND" a thread between two thread_switches listings `seconds` apart; threads born in
# between count whole.
wakeups_by_thread() {
  awk -v seconds="$3" '
    FNR == NR { before[$1] = $3; next }
    { printf "%s %.1f\n", $2, ($3 - ($1 in before ? before[$1] : 0)) / seconds }' "$1" "$2"
}

end_session() {
  kill -TERM -- "-$1" 2>/dev/null || true
  for _ in $(seq 50); do
    [ -z "$(session_pids "$1")" ] && return 0
    sleep 0.1
  done
  kill -KILL -- "-$1" 2>/dev/null || true
  sleep 0.5
}

# A program still running when this script ends (interrupted, or a step failed) is ended with it.
running=
trap '[ -z "$running" ] || end_session "$running"' EXIT

xserver_pid=$(xvfb_of_parent "$PPID")

# Starts the program (the command after the arguments), waits for its chase, samples it and ends it.
measure() {
  local program=$1 run=$2
  shift 2
  local started pid startup
  started=$("$probe" background "$work/show/Default" 120 -- "$@" 2>>"$work/$program.log") ||
    { echo "$program did not show its stage (see $work/$program.log)" >&2; return 1; }
  pid=${started% *}
  startup=${started#* }
  running=$pid
  "$probe" heart "$work/show/Default" 300 >/dev/null 2>>"$work/$program.log" ||
    { end_session "$pid"; echo "$program never ran its chase (see $work/$program.log)" >&2; return 1; }
  sleep "$settle_seconds"
  cpu_ticks "$pid" >"$work/before"
  cpu_ticks -p "$xserver_pid" >"$work/xbefore"
  # shellcheck disable=SC2046
  thread_switches $(session_pids "$pid") >"$work/switches-before"
  local t0 t1
  t0=$(date +%s.%N)
  sleep "$sample_seconds"
  cpu_ticks "$pid" >"$work/after"
  cpu_ticks -p "$xserver_pid" >"$work/xafter"
  # shellcheck disable=SC2046
  thread_switches $(session_pids "$pid") >"$work/switches-after"
  t1=$(date +%s.%N)
  local seconds
  seconds=$(awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}')
  local memory
  # shellcheck disable=SC2046
  memory=$(memory_of $(session_pids "$pid"))
  wakeups_by_thread "$work/switches-before" "$work/switches-after" "$seconds" >"$work/wakeups"
  awk -v OFS='\t' -v size="$size" -v program="$program" -v run="$run" '{print size, program, run, $1, $2}' \
    "$work/wakeups" >>"$work/threads.tsv"
  printf '%s\t%s\t%d\t%s\t%s\t%s\t%s\t%s\n' "$size" "$program" "$run" "$startup" \
    "$(cpu_percent "$work/before" "$work/after" "$seconds")" \
    "$(cpu_percent "$work/xbefore" "$work/xafter" "$seconds")" "$memory" \
    "$(awk '{sum += $2} END {printf "%.1f", sum}' "$work/wakeups")"
  end_session "$pid"
  running=
}

for run in $(seq "$runs"); do
  # A run that fails leaves its row out (and says why on standard error); the others still count.
  measure heartstage "$run" env SDL_AUDIODRIVER=dummy "$work/show/heartstage" || true
  [ "${BENCH_PEER:-1}" = 0 ] && continue
  peer_url="file://$work/peer/index.html?$(cat "$work/peer/query")"
  profile=$(mktemp -d)
  measure chromium "$run" chromium --kiosk --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync --user-data-dir="$profile" \
    --window-position=0,0 --window-size="${size/x/,}" "$peer_url" || true
  rm -rf "$profile"
done
