#!/usr/bin/env bash
# Runs every benchmark on private Xvfb screens against the sample show and writes their figures as a Markdown
# table to build/bench/results.md and standard output: start-up to the first frame, subtitle scroll time,
# chase period, and CPU, wake-ups and memory of heartstage beside the peer page in Chromium while the heart
# chases, over two backgrounds: the sample show's (1.5 % of its pixels change a frame) and a moving one
# (bench/make-moving-background.sh: nearly every pixel changes every frame).
# Usage: bench/run-benchmarks.sh [RUNS]   (default 3; builds the release preset with benchmarks first)
# Optional: BENCH_SIZES="1366x768 1920x1080 3840x2160", BENCH_BACKGROUNDS="sample moving",
# BENCH_SAMPLE_SECONDS=20, BENCH_SETTLE_SECONDS=3.
# BENCH_PROGRAM=PATH measures another build of heartstage (an older commit, say) in place of this one.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/show.sh
source tools/lib/stats.sh
runs=${1:-3}
sizes=${BENCH_SIZES:-1366x768 1920x1080 3840x2160}
backgrounds=${BENCH_BACKGROUNDS:-sample moving}
began=$(date +%s)

# With the peer's browser, needed by the benchmarks alone.
tools/setup.sh chromium
cmake --preset release -DHEARTSTAGE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset release --target heartstage scroll_bench chase_bench stage_probe wake_probe

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
results=build/bench
mkdir -p "$results"

# One work folder a background, laid out as bench/measure-on-screen.sh expects: the program beside the sample
# show, as shipped except for its background and except that the subtitle and the painting run at 1 ms and
# 10 ms a step so that the chase (Flicker as shipped) begins within seconds; the peer page with the same
# pictures (the hearts' key colour cut out) and the show's settings.
bench/make-moving-background.sh "$work/moving.gif"
for background in sample moving; do
  folder=$work/$background
  mkdir -p "$folder/show" "$folder/peer"
  cp build/release/bench/stage_probe "$folder/"
  cp "${BENCH_PROGRAM:-build/release/app/heartstage}" "$folder/show/heartstage"
  cp -r assets/Default "$folder/show/Default"
  speed_up_show "$folder/show/Default"
  # The moving background is measured as a quiet screen with nothing else going on: no song.
  if [ "$background" = moving ]; then
    cp "$work/moving.gif" "$folder/show/Default/MGH_BG.gif"
    rm "$folder/show/Default/Music_BG.mp3"
  fi
  cp bench/peer/index.html "$folder/show/Default/MGH_BG.gif" "$folder/peer/"
  convert assets/Default/MGH_Default.bmp -transparent '#FF00FF' "$folder/peer/normal.png"
  convert assets/Default/MGH_Focus.bmp -transparent '#FF00FF' "$folder/peer/focus.png"
done
setting() { iconv -f GBK -t UTF-8 assets/Default/Config.ini | tr -d '\r' | sed -n "s/^$1=//p" | head -n1; }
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
for background in sample moving; do
  echo "flicker=$flicker&name=$(url_encode "$name")&color=$(url_encode "$color")" >"$work/$background/peer/query"
done

# Other copies of the program or of Chromium share pages with those measured (lowering their PSS) and take CPU.
# (pgrep matches names of at most 15 characters: one name a call.)
others=$(($(pgrep -c -x heartstage || true) + $(pgrep -c -x chromium || true)))
[ "${others:-0}" = 0 ] || echo "warning: $others heartstage or chromium processes already run; the figures will be off" >&2

# How late the machine itself wakes a sleeping thread, before and after: every timing figure below sits on
# top of it, and a host busy with others also inflates the CPU time its guests see.
echo "== the machine's own timing =="
noise_before=$(build/release/bench/wake_probe 5)
echo "before: $noise_before"

echo "== start-up, CPU, wake-ups and memory while the heart chases ($runs runs of each program per screen) =="
for background in $backgrounds; do
  : >"$work/$background/raw.tsv"
  : >"$work/$background/threads.tsv"
  for size in $sizes; do
    echo "-- $background background, $size"
    tests/with-xvfb.sh "$size" bench/measure-on-screen.sh "$work/$background" "$runs" |
      tee -a "$work/$background/raw.tsv"
  done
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
    "$work/sample/show" "$runs" 58 2>/dev/null | tail -n1)
  echo "1920x1080, $host: $line"
  chase_line+="${chase_line:+; }$host: $line"
done
noise_after=$(build/release/bench/wake_probe 5)
echo "after: $noise_after"

# "median (min–max)" of column $4 of the rows of screen $2 and program $3 in background $1's rows.
figure() { rows_spread "$work/$1/raw.tsv" "${@:2}"; }

# "median× (min×–max×)" of the peer's figure over ours, run by run on screen $2 of background $1: column $3,
# or with the X server's CPU (column 6) added on both sides when $4 is "with-x".
ratio() {
  awk -F'\t' -v size="$2" -v column="$3" -v with_x="${4:-}" '
    function value() { return $column + (with_x == "with-x" ? $6 : 0) }
    $1 == size && $2 == "heartstage" { ours[$3] = value() }
    $1 == size && $2 == "chromium" { peer[$3] = value() }
    END { for (run in ours) if ((run in peer) && ours[run] > 0) print peer[run] / ours[run] }' \
    "$work/$1/raw.tsv" | spread 1 ×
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
  echo "While the heart chases (Flicker $flicker ms), the song playing (SDL dummy audio) where there is one, sampled over" \
    "${BENCH_SAMPLE_SECONDS:-20} s; CPU is % of one core over all the program's threads (and all of" \
    "Chromium's processes); X server CPU is Xvfb's over the same time; wake-ups are voluntary context" \
    "switches a second over all threads; PSS shares pages among all processes that map them, other programs" \
    "running on the machine included, so it drops while they run; its anonymous part (heap, stacks) does" \
    "not. The peer ratios are taken run by run, both programs measured in that run on the same screen."
  for background in $backgrounds; do
    echo
    case $background in
      sample) echo "### The sample show's background (480 × 270, 20 frames, 1.5 % of the pixels change a frame)" ;;
      moving) echo "### A moving background (480 × 270, 40 frames of 100 ms, nearly every pixel changes), no song" ;;
    esac
    echo
    echo "| screen | program | start-up to first frame (ms) | CPU % | X server CPU % | wake-ups/s | RSS (MB) | PSS (MB) | anonymous PSS (MB) |"
    echo "|---|---|---|---|---|---|---|---|---|"
    for size in $sizes; do
      for program in heartstage chromium; do
        label=$program
        [ "$program" = chromium ] && label="peer page in Chromium"
        echo "| ${size/x/ × } | $label | $(figure "$background" "$size" "$program" 4 0) |" \
          "$(figure "$background" "$size" "$program" 5 2) | $(figure "$background" "$size" "$program" 6 2) |" \
          "$(figure "$background" "$size" "$program" 11 1) | $(figure "$background" "$size" "$program" 7 1) |" \
          "$(figure "$background" "$size" "$program" 8 1) | $(figure "$background" "$size" "$program" 9 1) |"
      done
      echo "| ${size/x/ × } | peer ÷ heartstage | | $(ratio "$background" "$size" 5) (with X: $(ratio "$background" "$size" 5 with-x)) | | |" \
        "| $(ratio "$background" "$size" 8) | $(ratio "$background" "$size" 9) |"
    done
    echo
    echo "heartstage's wake-ups a second by thread (threads of one name added up):"
    echo
    for size in $sizes; do
      line=$(thread_wakeups "$work/$background/threads.tsv" "$size")
      echo "- ${size/x/ × }: $line"
    done
  done
  echo
  echo "Subtitle scroll, real time against steps × Delays.Subtitle (default delay, sample show):"
  echo
  for line in "${scroll_lines[@]}"; do echo "- ${line/x/ × }"; done
  echo
  echo "Chase period, time between one button lighting and the next against Delays.Flicker (1920 × 1080, stage," \
    "background and song as in the show): $chase_line"
  echo
  echo "Targets: CPU ≤ 3 % at 1920 × 1080 and ≤ 8 % at 3840 × 2160 (sample background); PSS ≤ 50 MB at" \
    "1920 × 1080; the peer's CPU ≥ 6× ours at 1920 × 1080 and 3840 × 2160 with and without the X server's" \
    "(both backgrounds) and PSS ≥ 8× ours; at most 25 wake-ups a second; scroll within 1 %; chase period's" \
    "mean within 1 ms."
} >"$results/results.md"

echo
cat "$results/results.md"
echo
echo "Written to $results/results.md in $(($(date +%s) - began)) s."
