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

# "NAME median (min–max); ..." of the wake-ups a second of heartstage's threads on screen $2, one entry a thread
# name, from the tab-separated file $1 as bench/measure-on-screen.sh writes it (screen, program, run, thread
# name, wake-ups a second). Threads of the same name (Qt's pool threads) are added up within a run.
thread_wakeups() {
  local name line=
  local sums
  sums=$(awk -F'\t' -v size="$2" '$1 == size && $2 == "heartstage" {sum[$4 "\t" $3] += $5}
    END {for (key in sum) print key "\t" sum[key]}' "$1")
  while IFS= read -r name; do
    line+="${line:+; }$name $(awk -F'\t' -v name="$name" '$1 == name {print $3}' <<<"$sums" | spread 1)"
  done < <(cut -f1 <<<"$sums" | sort -u)
  echo "$line"
}
