#!/usr/bin/env bash
# Compares two builds of heartstage on the sample show, taking turns on the same screens (before, after,
# before, after...), so that whatever else the machine is doing weighs on both alike: start-up to the first
# frame, CPU, X server CPU, wake-ups (also by thread), RSS and PSS while the heart chases, as
# bench/measure-on-screen.sh measures them.
# For a change that must not cost anything (a reshaping of the code), a whole benchmark run before and another
# after would compare two different moments of a shared machine instead.
# Usage: bench/compare-builds.sh BEFORE_PROGRAM [AFTER_PROGRAM] [RUNS]
#   AFTER_PROGRAM defaults to this tree's release build; RUNS (default 5) turns per screen.
# Optional: BENCH_SIZES="1366x768 1920x1080", BENCH_SAMPLE_SECONDS=20, BENCH_SETTLE_SECONDS=3,
# BENCH_BACKGROUND=moving (the sample show with bench/make-moving-background.sh's background instead of its own,
# and no song).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/show.sh
source tools/lib/stats.sh
[ $# -ge 1 ] || { sed -n '7,9s/^# \{0,1\}//p' "$0" >&2; exit 64; }
before=$(realpath "$1")
after=${2:-build/release/app/heartstage}
runs=${3:-5}
sizes=${BENCH_SIZES:-1366x768 1920x1080}

cmake --preset release -DHEARTSTAGE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset release --target heartstage stage_probe
after=$(realpath "$after")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ "${BENCH_BACKGROUND:-sample}" = moving ] && bench/make-moving-background.sh "$work/moving.gif"
for side in before after; do
  mkdir -p "$work/$side/show"
  cp build/release/bench/stage_probe "$work/$side/"
  cp -r assets/Default "$work/$side/show/Default"
  speed_up_show "$work/$side/show/Default"
  # As bench/run-benchmarks.sh measures the moving background: with no song.
  if [ "${BENCH_BACKGROUND:-sample}" = moving ]; then
    cp "$work/moving.gif" "$work/$side/show/Default/MGH_BG.gif"
    rm "$work/$side/show/Default/Music_BG.mp3"
  fi
done
cp "$before" "$work/before/show/heartstage"
cp "$after" "$work/after/show/heartstage"

: >"$work/rows.tsv"
for size in $sizes; do
  for run in $(seq "$runs"); do
    for side in before after; do
      BENCH_PEER=0 tests/with-xvfb.sh "$size" bench/measure-on-screen.sh "$work/$side" 1 |
        awk -F'\t' -v OFS='\t' -v side="$side" -v run="$run" '{$2 = side; $3 = run; print}' |
        tee -a "$work/rows.tsv"
    done
  done
done

# "median (min–max)" of column $3 of the rows of screen $1 and side $2.
figure() { rows_spread "$work/rows.tsv" "$@"; }

echo
echo "Before: $before"
echo "After: $after"
echo "$runs turns of each on each screen, taking turns; each figure is the median (min–max)."
echo
echo "| screen | build | start-up to first frame (ms) | CPU % | X server CPU % | wake-ups/s | RSS (MB) | PSS (MB) |"
echo "|---|---|---|---|---|---|---|---|"
for size in $sizes; do
  for side in before after; do
    echo "| ${size/x/ × } | $side | $(figure "$size" "$side" 4 0) | $(figure "$size" "$side" 5 2) |" \
      "$(figure "$size" "$side" 6 2) | $(figure "$size" "$side" 11 1) | $(figure "$size" "$side" 7 1) |" \
      "$(figure "$size" "$side" 8 1) |"
  done
done

echo
echo "Wake-ups a second by thread (threads of one name added up), median (min–max) of the turns:"
echo
for size in $sizes; do
  for side in before after; do
    echo "- ${size/x/ × }, $side: $(thread_wakeups "$work/$side/threads.tsv" "$size")"
  done
done
