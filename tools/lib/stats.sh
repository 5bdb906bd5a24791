# shellcheck shell=bash
# Figures of repeated measurements, for the benchmarks' tables. Sourced.

# "median (min–max)" of the numbers on standard input, one a line, each with $1 digits after the point and
# followed by unit $2 (none by default); "–" when there are none.
spread() {
  sort -g | awk -v digits="$1" -v unit="${2:-}" '
    { v[NR] = $1 }
    END {
      if (NR == 0) { print "–"; exit }
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.*f%s (%.*f%s–%.*f%s)", digits, m, unit, digits, v[1], unit, digits, v[NR], unit
    }'
}
