#!/usr/bin/env bash
# Runs every benchmark on private Xvfb screens against the sample show and writes their figures as a Markdown
# table to build/bench/results.md and standard output: start-up to the first frame, subtitle scroll time,
# chase period, and CPU and memory of heartstage beside the peer page in Chromium while the heart chases.
# Usage: bench/run-benchmarks.sh [RUNS]   (default 3; builds the release preset with benchmarks first)
# Optional: BENCH_SIZES="1366x768 1920x1080 3840x2160", BENCH_SAMPLE_SECONDS=20, BENCH_SETTLE_SECONDS=3.
# BENCH_PROGRAM=PATH measures another build of heartstage (an older commit, say) in place of this one.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/show.sh
source tools/lib/stats.sh
runs=${1:-3}
sizes=${BENCH_SIZES:-1366x768 1920x1080 3840x2160}
began=$(date +%s)

# With the peer's browser, needed by the benchmarks alone.
tools/setup.sh chromium
cmake --preset release -DHEARTSTAGE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset release --target heartstage scroll_bench chase_bench stage_probe wake_probe

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
results=build/bench
mkdir -p "$results"
cp build/release/bench/stage_probe "$work/"

# The program beside the sample show, as shipped, except that the subtitle and the painting run at 1 ms and
# 10 ms a step so that the chase (Flicker as shipped) begins within seconds.
mkdir -p "$work/show"
cp "${BENCH_PROGRAM:-build/release/app/heartstage}" "$work/show/heartstage"
cp -r assets/Default "$work/show/Default"
speed_up_show "$work/show/Default"

# The peer page with the same pictures, the hearts' key colour cut out, and the show's settings.
mkdir -p "$work/peer"
cp bench/peer/index.html assets/Default/MGH_BG.gif "$work/peer/"
convert assets/Default/MGH_Default.bmp -transparent '#FF00FF' "$work/peer/normal.png"
convert assets/Default/MGH_Focus.bmp -transparent '#FF00FF' "$work/peer/focus.png"
setting() { iconv -f GBK -t UTF-8 "$work/show/Default/Config.ini" | tr -d '\r' | sed -n "s/^$1=//p" | head -n1; }
flicker=$(setting Flicker)
flicker=${flicker:-200}
name=$(setting Name)
color=$(setting Color)
color=$(printf '#%02x%02x%02x' $((${color:-255} & 255)) $(((${color:-255} >> 8) & 255)) $(((${color:-255} >> 16) & 255)))
# Bytes outside the unreserved set as %XX, so that the name (UTF-8 by now) reaches the page's query intact.
url_encode() {
  local LC_ALL=C text=$1 i character encoded=
  for ((i = 0; i < ${#text}; i++)); do
    character=${text:i:1}
    case $character in
      [a-zA-Z0-9.~_-]) encoded+=$character ;;
      *) encoded+=$(printf '%%%02X' "'$character") ;;
    esac
  done
  echo "$encoded"
}
echo "flicker=$flicker&name=$(url_encode "$name")&color=$(url_encode "$color")" >"$work/peer/query"

# Other copies of the program or of Chromium share pages with those measured (lowering their PSS) and take CPU.
# (pgrep matches names of at most 15 characters: one name a call.)
others=$(($(pgrep -c -x heartstage || true) + $(pgrep -c -x chromium || true)))
[ "${others:-0}" = 0 ] || echo "warning: $others heartstage or chromium processes already run; the figures will be off" >&2

# How late the machine itself wakes a sleeping thread, before and after: every timing figure below sits on
# top of it, and a host busy with others also inflates the CPU time its guests see.
echo "== the machine's own timing =="
noise_before=$(build/release/bench/wake_probe 5)
echo "before: $noise_before"

echo "== start-up, CPU and memory while the heart chases ($runs runs of each program per screen) =="
: >"$work/raw.tsv"
for size in $sizes; do
  echo "-- $size"
  tests/with-xvfb.sh "$size" bench/measure-on-screen.sh "$work" "$runs" | tee -a "$work/raw.tsv"
done

# The timing benchmarks run twice: on the machine as it is, and on it made busy by one spinning process a core
# of our own (bench/busy-host.sh), as a host crowded with others is, since that is where timing slips.
timed_on() {
  local host=$1
  shift
  if [ "$host" = busy ]; then bench/busy-host.sh "$@"; else "$@"; fi
}

echo "== subtitle scroll =="
scroll_lines=()
for size in 1366x768 1920x1080; do
  for host in quiet busy; do
    line=$(timed_on "$host" env SDL_AUDIODRIVER=dummy tests/with-xvfb.sh "$size" build/release/bench/scroll_bench \
      "$PWD/assets" "$runs" 2>/dev/null | tail -n1)
    echo "$size, $host: $line"
    scroll_lines+=("$size, $host: $line")
  done
done

echo "== chase period =="
chase_line=
for host in quiet busy; do
  line=$(timed_on "$host" env SDL_AUDIODRIVER=dummy tests/with-xvfb.sh 1920x1080 build/release/bench/chase_bench \
    "$work/show" "$runs" 58 2>/dev/null | tail -n1)
  echo "1920x1080, $host: $line"
  chase_line+="${chase_line:+; }$host: $line"
done
noise_after=$(build/release/bench/wake_probe 5)
echo "after: $noise_after"

# "median (min–max)" of column $3 of the rows of screen $1 and program $2.
figure() { rows_spread "$work/raw.tsv" "$@"; }

# "median× (min×–max×)" of the peer's figure over ours in column $2, run by run on screen $1.
ratio() {
  awk -F'\t' -v size="$1" -v column="$2" '
    $1 == size && $2 == "heartstage" { ours[$3] = $column }
    $1 == size && $2 == "chromium" { peer[$3] = $column }
    END { for (run in ours) if ((run in peer) && ours[run] > 0) print peer[run] / ours[run] }' "$work/raw.tsv" |
    spread 1 ×
}

{
  echo "# Benchmark results"
  echo
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'); $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
    "$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo); Linux $(uname -r);" \
    "Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null | cut -d+ -f1);" \
    "$(chromium --version 2>/dev/null | head -n1). $runs runs of each; each figure is the median (min–max)."
  echo
  if [ "${others:-0}" != 0 ]; then
    echo "**Warning:** $others heartstage or chromium processes were already running: the figures are off."
    echo
  fi
  echo "The machine's own timing, idle, before the runs: $noise_before; after them: $noise_after."
  echo
  if [ -n "${BENCH_PROGRAM:-}" ]; then
    echo "The program in the CPU and memory table is $BENCH_PROGRAM; the scroll and chase figures are of this" \
      "tree's build."
    echo
  fi
  echo "While the heart chases (Flicker $flicker ms) over the sample show's animated background, the song playing" \
    "(SDL dummy audio), sampled over ${BENCH_SAMPLE_SECONDS:-20} s; CPU is % of one core over all the program's" \
    "threads (and all of Chromium's processes); X server CPU is Xvfb's over the same time; PSS shares pages" \
    "among all processes that map them, other programs running on the machine included, so it drops while" \
    "they run; its anonymous part (heap, stacks) does not. The peer ratios are taken run by run, both programs" \
    "measured in that run on the same screen."
  echo
  echo "| screen | program | start-up to first frame (ms) | CPU % | X server CPU % | RSS (MB) | PSS (MB) | anonymous PSS (MB) |"
  echo "|---|---|---|---|---|---|---|---|"
  for size in $sizes; do
    for program in heartstage chromium; do
      label=$program
      [ "$program" = chromium ] && label="peer page in Chromium"
      echo "| ${size/x/ × } | $label | $(figure "$size" "$program" 4 0) | $(figure "$size" "$program" 5 2) |" \
        "$(figure "$size" "$program" 6 2) | $(figure "$size" "$program" 7 1) | $(figure "$size" "$program" 8 1) |" \
        "$(figure "$size" "$program" 9 1) |"
    done
    echo "| ${size/x/ × } | peer ÷ heartstage | | $(ratio "$size" 5) | | | $(ratio "$size" 8) | $(ratio "$size" 9) |"
  done
  echo
  echo "Subtitle scroll, real time against steps × Delays.Subtitle (default delay, sample show):"
  echo
  for line in "${scroll_lines[@]}"; do echo "- ${line/x/ × }"; done
  echo
  echo "Chase period, time between one button lighting and the next against Delays.Flicker (1920 × 1080, stage," \
    "background and song as in the show): $chase_line"
  echo
  echo "Targets: CPU ≤ 3 % at 1920 × 1080 and ≤ 8 % at 3840 × 2160; PSS ≤ 50 MB at 1920 × 1080; the peer's" \
    "CPU ≥ 6× and PSS ≥ 8× ours; scroll within 2 %; chase period within ± 3 ms."
} >"$results/results.md"

echo
cat "$results/results.md"
echo
echo "Written to $results/results.md in $(($(date +%s) - began)) s."
