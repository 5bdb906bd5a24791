#!/usr/bin/env bash
# The three manual pages: each formats without a single warning from man and groff (the check lintian runs
# on a package's pages), and each names every option its program's own --help lists, read from the real
# program so that an option added later without an entry in the page's OPTIONS is caught; a --help that
# fails fails the test.
# usage: man_pages_test.sh MAN_DIR HEARTSTAGE HEARTSTAGE_CHECK HEARTSTAGE_STUDIO
set -euo pipefail
man_dir=$1
declare -A program=([heartstage]=$2 [heartstage-check]=$3 [heartstage-studio]=$4)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The options a --help text lists: the leading dash words of each option line ("  -h, --help  text",
# "  --screen WxH text", "  --  text") and the bracketed ones of its usage line ("[--fix]", "[--]").
options_of_help() {
  {
    sed -n 's/^ \{1,8\}\(-.*\)$/\1/p' "$1" | while read -r -a words; do
      for word in "${words[@]}"; do
        word=${word%,}
        [[ $word == -* ]] || break
        echo "$word"
      done
    done
    grep -i '^usage:' "$1" | grep -o '\[--\?[A-Za-z?-][A-Za-z0-9-]*' | tr -d '['
    grep -i '^usage:' "$1" | grep -o '\[--\]' | tr -d '[]'
  } | sort -u
}

for name in heartstage heartstage-check heartstage-studio; do
  page="$man_dir/$name.1"
  failures_before=$failures
  [ -f "$page" ] || { fail "no page $page"; continue; }
  # As installed: CMake fills in the version.
  sed 's/@PROJECT_VERSION@/0.0.0/g' "$page" >"$work/$name.1"

  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$work/$name.1" 2>&1 >/dev/null) || fail "$name.1: man failed"
  [ -z "$warnings" ] || fail "$name.1 formats with warnings:"$'\n'"$warnings"
  grep -q "@" "$work/$name.1" && fail "$name.1 has a placeholder CMake does not fill: $(grep -m1 @ "$work/$name.1")"

  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$work/$name.1" 2>/dev/null | col -bx >"$work/$name.txt"
  for other in heartstage heartstage-check heartstage-studio; do
    [ "$other" = "$name" ] && continue
    grep -q "$other(1)" "$work/$name.txt" || fail "$name.1 does not refer to $other(1)"
  done

  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE='' QT_QPA_PLATFORM=offscreen \
    timeout 30 "${program[$name]}" --help >"$work/$name.help" 2>"$work/$name.help-errors" || status=$?
  [ "$status" = 0 ] || fail "$name --help exits with $status: $(head -n1 "$work/$name.help-errors")"
  mapfile -t options < <(options_of_help "$work/$name.help")
  [ "${#options[@]}" -gt 0 ] || fail "$name --help exits 0 but lists no option: $(cat "$work/$name.help")"
  # Each option heads an entry of OPTIONS ("       -h, --help", "       --screen WxH", "       --fix  First").
  sed -n '/^OPTIONS$/,/^[A-Z]/p' "$work/$name.txt" >"$work/$name.options"
  for option in "${options[@]}"; do
    grep -Eq -- "^ {7}([^ ]+, )*${option//\?/\\?}([, ]|$)" "$work/$name.options" ||
      fail "$name --help lists $option, which has no entry in the OPTIONS of its page"
  done
  [ "$failures" -eq "$failures_before" ] && echo "$name.1: formats cleanly and has an entry for ${options[*]}"
done
[ "$failures" -eq 0 ] || exit 1
