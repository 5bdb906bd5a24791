#!/usr/bin/env bash
# Runs heartstage-check on every broken show of cases.tsv, as the person preparing a show would: each show is
# made once by make-broken-show.sh in a temporary folder (in memory where /dev/shm is there), copied, and
# checked twice, in English and in Chinese.
#   In English (LANG=C): the exit status and the first warning ("  1. ...") must be what the table says.
#   In Chinese (LANG=zh_CN.UTF-8): the same exit status, and no English sentence left in the report
#   (english_left.py says how English is told from the names a Chinese report rightly keeps).
# A `?` before the table's status or warning marks a row the checker is still learning to say: a difference
# in its status or first warning is reported "to be settled", with what the checker said, and does not fail
# the run (its Chinese still must be right); once the checker agrees, the row says so, and the `?` can go.
# Prints one line per case (id, exit status, first warning, verdict) and a summary; exits 1 on any failure.
#   run-broken-shows.sh CHECKER [CASE...]
set -uo pipefail

if [ $# -lt 1 ]; then
  echo "usage: run-broken-shows.sh CHECKER [CASE...]" >&2
  exit 2
fi
checker=$(realpath "$1")
shift
only=("$@")
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
make_show="$here/make-broken-show.sh"
table="$here/cases.tsv"
# Cut and pad the report's UTF-8 by characters, not bytes.
export LC_ALL=C.UTF-8

# The rule that tells English in a Chinese report, on its own examples first.
python3 "$here/english_left.py" --self-test || exit 1

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/broken-shows.XXXXXX")
trap 'rm -rf "$work"' EXIT

# run_checker LANG FOLDER ARGUMENTS: the checker's reports (standard output and error) in $report, the last
# one in $last_report, its exit status in $status. ARGUMENTS: empty for a plain check of FOLDER;
# "fix-then-check" for --fix, then a plain check (both reports kept); else the arguments, @ standing for FOLDER.
run_checker() {
  local language=$1 folder=$2 arguments=$3 word
  local run=(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE "LANG=$language" "$checker")
  report=""
  case $arguments in
    "") run+=("$folder") ;;
    fix-then-check)
      report=$("${run[@]}" --fix "$folder" 2>&1)
      run+=("$folder")
      ;;
    *)
      for word in $arguments; do
        [ "$word" = @ ] && word=$folder
        run+=("$word")
      done
      ;;
  esac
  last_report=$("${run[@]}" 2>&1)
  status=$?
  report+=${report:+$'\n'}$last_report
}

# The first warning of the last report, without its number; when there is none, "-", or for a folder that
# cannot be checked or a bad command line (exit status 2 or more), the report's first line.
first_warning() {
  local last=$1 line
  line=$(grep -m1 '^  1\. ' <<<"$last") && {
    echo "${line#  1. }"
    return
  }
  if [ "$status" -ge 2 ]; then grep -m1 . <<<"$last" || echo "-"; else echo "-"; fi
}

# join SEPARATOR ITEM...: the items with SEPARATOR between them.
join() {
  local separator=$1 joined="" item
  shift
  for item in "$@"; do joined+=${joined:+$separator}$item; done
  echo "$joined"
}

passed=0
failed=0
settle=0
skipped=0
declare -A in_table=()
printf '%-30s %-4s %-64s %s\n' case exit "first warning" verdict

while IFS=$'\t' read -r id broken expected_status expected_warning arguments; do
  [[ -z $id || $id == \#* || $id == id ]] && continue
  if [ ${#only[@]} -gt 0 ] && [[ " ${only[*]} " != *" $id "* ]]; then continue; fi
  arguments=${arguments:-}
  problems=()
  [ -n "${in_table[$id]:-}" ] && problems+=("the table has this case twice")
  in_table[$id]=1
  notes=()
  details=""
  if [ -z "$broken" ] || [ -z "$expected_status" ] || [ -z "$expected_warning" ]; then
    problems+=("the row lacks a column")
  fi

  mkdir -p "$work/$id/made"
  made=$("$make_show" "$id" "$work/$id/made/Default" 2>&1)
  made_status=$?
  if [ "$made_status" = 77 ]; then
    printf '%-30s %-4s %-64s %s\n' "$id" - "-" "skipped: $made"
    skipped=$((skipped + 1))
    continue
  elif [ "$made_status" != 0 ]; then
    printf '%-30s %-4s %-64s %s\n' "$id" - "-" "FAIL: the show could not be made: $made"
    failed=$((failed + 1))
    continue
  fi
  # A copy is quicker than making the show again, but cannot take a file its owner may not read.
  for language in en zh; do
    cp -a "$work/$id/made" "$work/$id/$language" 2>/dev/null ||
      "$make_show" "$id" "$work/$id/$language/Default" >/dev/null 2>&1
  done

  # In English: the exit status and the first warning. A row with a guess in it is compared all the same, but
  # a difference only says what is to be settled.
  run_checker C "$work/$id/en/Default" "$arguments"
  english_status=$status
  first=$(first_warning "$last_report")
  want_status=${expected_status#\?}
  want_warning=${expected_warning#\?}
  guessed=$([ "$want_status$want_warning" != "$expected_status$expected_warning" ] && echo yes)
  differences=()
  if [ "$english_status" != "$want_status" ]; then
    differences+=("exit status $english_status, not $want_status")
  fi
  if [ "$want_warning" = - ]; then
    [ "$first" = - ] || differences+=("warnings where none were expected")
  elif [[ $first != *"$want_warning"* ]]; then
    differences+=("first warning lacks '$want_warning'")
  fi
  if [ -n "$guessed" ]; then
    if [ ${#differences[@]} -gt 0 ]; then
      notes+=("to be settled: $(join ', ' "${differences[@]}")")
    else
      notes+=("the guess holds: its ? can go")
    fi
  else
    problems+=("${differences[@]}")
  fi

  # In Chinese: the same verdict, and nothing left in English.
  run_checker zh_CN.UTF-8 "$work/$id/zh/Default" "$arguments"
  if [ "$status" != "$english_status" ]; then
    problems+=("exit status $status in Chinese, $english_status in English")
  fi
  if ! details=$(python3 "$here/english_left.py" <<<"$report"); then
    problems+=("English left in the Chinese report")
  fi

  verdict=$(join '; ' "${notes[@]}")
  if [ ${#problems[@]} -gt 0 ]; then
    verdict=$(join '; ' "FAIL: $(join ', ' "${problems[@]}")" "${notes[@]}")
    failed=$((failed + 1))
  elif [ -n "$guessed" ]; then
    settle=$((settle + 1))
  else
    verdict=ok
    passed=$((passed + 1))
  fi
  printf '%-30s %-4s %-64s %s\n' "$id" "$english_status" "${first:0:64}" "$verdict"
  if [ ${#problems[@]} -gt 0 ] && [ -n "$details" ]; then
    head -n 6 <<<"$details"
  fi
done <"$table"

# Every show make-broken-show.sh can make is in the table.
if [ ${#only[@]} -eq 0 ]; then
  while read -r id; do
    if [ -z "${in_table[$id]:-}" ]; then
      printf '%-30s %-4s %-64s %s\n' "$id" - "-" "FAIL: make-broken-show.sh makes it; cases.tsv lacks it"
      failed=$((failed + 1))
    fi
  done < <("$make_show" --list)
fi

echo
echo "$((passed + failed + settle + skipped)) cases in ${SECONDS} s: $passed ok, $failed failed," \
  "$settle with a guess (to be settled, or holding), $skipped skipped"
[ "$failed" -eq 0 ]
