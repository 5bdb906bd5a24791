#!/usr/bin/env bash
# Where heartstage's CPU goes while the heart chases: the sample show as shipped, without its song, and with a
# still background (the first frame of MGH_BG.gif), each measured as bench/run-benchmarks.sh measures the
# program (the peer left out). Prints a Markdown table of median (min–max) CPU % and anonymous PSS.
# Usage: bench/cost-breakdown.sh [RUNS] [SIZE]   (defaults 3 and 1920x1080)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/show.sh
source tools/lib/stats.sh
runs=${1:-3}
size=${2:-1920x1080}

tools/setup.sh
cmake --preset release -DHEARTSTAGE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset release --target heartstage stage_probe

base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT

# One work folder a variant, laid out as bench/run-benchmarks.sh lays out its own.
prepare() {
  local work=$base/$1
  mkdir -p "$work/show"
  cp build/release/bench/stage_probe "$work/"
  cp build/release/app/heartstage "$work/show/"
  cp -r assets/Default "$work/show/Default"
  speed_up_show "$work/show/Default"
  echo "$work"
}
prepare as-shipped >/dev/null
no_song=$(prepare no-song)
rm "$no_song/show/Default/Music_BG.mp3"
still=$(prepare still)
convert "$still/show/Default/MGH_BG.gif[0]" "$still/show/Default/still.gif"
mv "$still/show/Default/still.gif" "$still/show/Default/MGH_BG.gif"

echo "| show ($size, $runs runs) | CPU % | anonymous PSS (MB) |"
echo "|---|---|---|"
for variant in as-shipped no-song still; do
  rows=$(BENCH_PEER=0 tests/with-xvfb.sh "$size" bench/measure-on-screen.sh "$base/$variant" "$runs")
  label=$variant
  case $variant in
    as-shipped) label="as shipped" ;;
    no-song) label="no song" ;;
    still) label="still background, song playing" ;;
  esac
  echo "| $label | $(cut -f5 <<<"$rows" | spread 2) | $(cut -f9 <<<"$rows" | spread 1) |"
done
