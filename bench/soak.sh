#!/usr/bin/env bash
# A soak: plays the sample show for a long while on a private Xvfb screen and watches, every SOAK_INTERVAL
# seconds, its resident memory (VmRSS), its open file descriptors (/proc/PID/fd) and its threads, into a TSV
# file; then prints the first, last and largest of each and the least-squares slope per hour of memory and
# descriptors, and fails (status 1) when memory grew by more than SOAK_RSS_GROWTH_MB after the first minute
# or the descriptors grew at all. The show is the sample's with Flicker=1 (a button lit every millisecond:
# the chase as busy as it gets) and, as the benchmarks run it, a subtitle and a painting that take seconds.
# A benchmark, run by hand: not a test, and not run by CI.
#
# Usage: bench/soak.sh
#   SOAK_MINUTES        how long the show plays once its chase runs (default 30; 5 with SOAK_BUILD=asan)
#   SOAK_BUILD          release (build/release/app/heartstage, the default) or asan (build/asan/app/heartstage,
#                       LeakSanitizer on with tests/lsan.supp; the show is ended through its own Esc key so that
#                       LeakSanitizer reports, and any leak it reports fails the soak)
#   SOAK_BACKGROUND     sample (the sample's animated MGH_BG.gif, the default) or moving (the heavier one that
#                       bench/make-moving-background.sh makes, nearly every pixel changing every frame) or
#                       large (the same at 1366 x 768: more than an animation keeps, so it is decoded from its
#                       file as it plays, every round)
#   SOAK_SIZE           the screen, WIDTHxHEIGHT (default 1920x1080)
#   SOAK_INTERVAL       seconds between samples (default 10)
#   SOAK_RSS_GROWTH_MB  memory growth allowed after the first minute, in MiB (default 4; 16 with asan, whose
#                       allocator holds freed memory back for a while)
#   SOAK_OUT            the TSV file (default build/bench/soak-BUILD.tsv)
# The builds are made first when their folders are missing (cmake --preset BUILD), and brought up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/xvfb.sh
source tools/lib/show.sh

build=${SOAK_BUILD:-release}
case $build in
  release) default_minutes=30 ;;
  asan) default_minutes=5 ;;
  *)
    echo "soak: SOAK_BUILD is release or asan, not $build" >&2
    exit 64
    ;;
esac
minutes=${SOAK_MINUTES:-$default_minutes}
background=${SOAK_BACKGROUND:-sample}
size=${SOAK_SIZE:-1920x1080}
interval=${SOAK_INTERVAL:-10}
# Under ASan, freed memory waits in a quarantine before it is reused, and the program's memory creeps up while
# the quarantine fills: a smaller quarantine (below) and more room keep that from passing for a leak, which
# LeakSanitizer finds by itself anyway.
default_growth_mb=4
[ "$build" = asan ] && default_growth_mb=16
allowed_growth_mb=${SOAK_RSS_GROWTH_MB:-$default_growth_mb}
out=${SOAK_OUT:-build/bench/soak-$build.tsv}
case $background in
  sample | moving | large) ;;
  *)
    echo "soak: SOAK_BACKGROUND is sample, moving or large, not $background" >&2
    exit 64
    ;;
esac

[ -d "build/$build" ] || cmake --preset "$build" >/dev/null
nice cmake --build --preset "$build" --target heartstage >/dev/null
program=build/$build/app/heartstage

work=$(mktemp -d)
xvfb_pid=
pid=
# shellcheck disable=SC2317  # called by the trap on EXIT
finish() {
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

# The program beside its show, as shipped but for the delays (and the background, when asked).
mkdir -p "$work/show"
cp "$program" "$work/show/heartstage"
cp -r assets/Default "$work/show/Default"
speed_up_show "$work/show/Default"
sed -i -e 's/^Flicker=[0-9]*/Flicker=1/' "$work/show/Default/Config.ini"
grep -q '^Flicker=1' "$work/show/Default/Config.ini" || {
  echo "soak: the sample's Config.ini has no Flicker= line to set" >&2
  exit 1
}
if [ "$background" = moving ]; then
  bench/make-moving-background.sh "$work/show/Default/MGH_BG.gif"
elif [ "$background" = large ]; then
  bench/make-moving-background.sh "$work/show/Default/MGH_BG.gif" 1366x768
fi

start_xvfb "$size" "$work/display" "$work/xvfb.log" soak || {
  echo "soak: Xvfb did not start" >&2
  exit 1
}
export DISPLAY=":$xvfb_number"
unset WAYLAND_DISPLAY

suppressions=$PWD/tests/lsan.supp
(
  cd "$work/show"
  export SDL_AUDIODRIVER=dummy
  if [ "$build" = asan ]; then
    export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 LSAN_OPTIONS="suppressions=$suppressions"
  fi
  exec ./heartstage >"$work/stdout" 2>"$work/stderr"
) &
pid=$!

# The chase worker threads are named "chase"; the soak is timed from the chase on.
for _ in $(seq 1200); do
  grep -qx chase /proc/"$pid"/task/*/comm 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || {
    echo "soak: the show ended before its chase:" >&2
    tail -n 20 "$work/stderr" >&2
    exit 1
  }
  sleep 0.1
done
grep -qx chase /proc/"$pid"/task/*/comm 2>/dev/null || {
  echo "soak: the chase did not start within 120 s" >&2
  exit 1
}

mkdir -p "$(dirname "$out")"
printf 'seconds\trss_kb\tfds\tthreads\n' >"$out"
echo "soak: $build build, $background background, $size, $minutes min, a sample every $interval s into $out"
began=$(date +%s)
while :; do
  now=$(($(date +%s) - began))
  status=$(cat /proc/"$pid"/status 2>/dev/null) || {
    echo "soak: the show ended by itself after $now s:" >&2
    tail -n 20 "$work/stderr" >&2
    exit 1
  }
  rss=$(awk '/^VmRSS:/ {print $2}' <<<"$status")
  threads=$(awk '/^Threads:/ {print $2}' <<<"$status")
  fds=$(find /proc/"$pid"/fd -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)
  printf '%d\t%d\t%d\t%d\n' "$now" "$rss" "$fds" "$threads" >>"$out"
  [ "$now" -ge $((minutes * 60)) ] && break
  sleep "$interval"
done

# Ended as a person ends it, through the Esc key (the stage has the keyboard), so that the program runs its
# own way out and LeakSanitizer its check; SIGTERM only when that does not work, and then (for asan) the soak
# fails, since the leak check never ran.
ended_by=Esc
for _ in $(seq 10); do
  xdotool key Escape 2>/dev/null || true
  for _ in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || break 2
    sleep 0.1
  done
done
if kill -0 "$pid" 2>/dev/null; then
  ended_by=SIGTERM
  kill -TERM "$pid"
fi
exit_status=0
wait "$pid" || exit_status=$?
pid=

awk -F'\t' -v allowed="$allowed_growth_mb" -v build="$build" -v ended_by="$ended_by" \
  -v exit_status="$exit_status" '
  NR == 1 { next }
  {
    n++; t[n] = $1; rss[n] = $2; fds[n] = $3; threads[n] = $4
    if (n == 1 || $2 > max_rss) max_rss = $2
    if (n == 1 || $3 > max_fds) max_fds = $3
    if (n == 1 || $4 > max_threads) max_threads = $4
    # The first sample a minute or more into the chase: what growth is measured from.
    if (base == 0 && $1 >= 60) base = n
  }
  # Least squares of y on hours, over the samples from `from` on.
  function slope(y, from,   i, m, sx, sy, sxx, sxy, x) {
    for (i = from; i <= n; i++) { x = t[i] / 3600; m++; sx += x; sy += y[i]; sxx += x * x; sxy += x * y[i] }
    if (m < 2 || m * sxx - sx * sx == 0) return 0
    x = (m * sxy - sx * sy) / (m * sxx - sx * sx)
    # Not "-0.00" for a flat line.
    return x == 0 ? 0 : x
  }
  END {
    if (n == 0) { print "soak: no samples"; exit 1 }
    printf "%-8s %10s %10s %10s %14s\n", "", "first", "last", "max", "slope per hour"
    printf "%-8s %10.1f %10.1f %10.1f %14.2f\n", "RSS MiB", rss[1] / 1024, rss[n] / 1024, max_rss / 1024,
      slope(rss, 1) / 1024
    printf "%-8s %10d %10d %10d %14.2f\n", "fds", fds[1], fds[n], max_fds, slope(fds, 1)
    printf "%-8s %10d %10d %10d\n", "threads", threads[1], threads[n], max_threads
    printf "%d samples over %d s; ended by %s, exit status %d\n", n, t[n], ended_by, exit_status
    failed = 0
    if (base == 0) {
      print "note: the soak was shorter than a minute: no growth measured"
    } else {
      growth = (rss[n] - rss[base]) / 1024
      printf "after the first minute: RSS %.1f -> %.1f MiB (%+.1f MiB, %.2f MiB an hour), fds %d -> %d\n",
        rss[base] / 1024, rss[n] / 1024, growth, slope(rss, base) / 1024, fds[base], fds[n]
      if (growth > allowed) { printf "FAIL: RSS grew by %.1f MiB after the first minute (allowed %s MiB)\n", growth, allowed; failed = 1 }
      if (fds[n] > fds[base]) { printf "FAIL: open file descriptors grew from %d to %d\n", fds[base], fds[n]; failed = 1 }
    }
    exit failed
  }' "$out" || failed=1
failed=${failed:-0}

if [ "$build" = asan ]; then
  if grep -q 'ERROR: LeakSanitizer' "$work/stderr"; then
    echo "FAIL: LeakSanitizer reports leaks:"
    sed -n '/ERROR: LeakSanitizer/,$p' "$work/stderr" | head -n 60
    failed=1
  elif grep -q 'ERROR: AddressSanitizer\|runtime error:' "$work/stderr"; then
    echo "FAIL: the sanitizers report errors:"
    grep -A20 'ERROR: AddressSanitizer\|runtime error:' "$work/stderr" | head -n 60
    failed=1
  elif [ "$ended_by" != Esc ]; then
    echo "FAIL: the show did not end through Esc, so LeakSanitizer never checked"
    failed=1
  else
    echo "LeakSanitizer: no leaks reported"
  fi
fi
if [ "$exit_status" != 0 ] && [ "$ended_by" = Esc ]; then
  echo "FAIL: the show exited with status $exit_status:"
  tail -n 20 "$work/stderr"
  failed=1
fi
exit "$failed"
