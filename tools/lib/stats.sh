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

# "median (min–max)" of column $4 (with $5 digits) over the rows of the tab-separated file $1 whose first two
# fields are $2 and $3 (a screen size and a program, as bench/measure-on-screen.sh writes them).
rows_spread() {
  awk -F'\t' -v size="$2" -v program="$3" -v column="$4" '$1 == size && $2 == program {print $column}' "$1" |
    spread "$5"
}
