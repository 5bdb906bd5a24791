#!/usr/bin/env bash
# Runs the Windows build under Wine on a private Xvfb screen, as a Chinese Windows (ANSI code page 936):
# the unit tests built beside the zip, then the show's journey from the zip itself
# (tests/windows/journey_test.sh), judged by screenshots. Prints one line per suite and a summary.
#   tools/test-windows.sh [--build | --core]
# --build runs tools/build-windows.sh first; otherwise build/windows/heartstage-windows.zip must be there.
# --core builds and runs only the data core's suites (tools/build-windows.sh --core): a few minutes from
# nothing, without Qt, SDL or a display; the test command runs this. The Wine prefix is made once in the
# build's cache (HEARTSTAGE_WINDOWS_CACHE). Screenshots are kept in build/windows/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
repository=$PWD

core_only=false
case "${1:-}" in
  --build) tools/build-windows.sh ;;
  --core)
    core_only=true
    tools/build-windows.sh --core
    ;;
  "") ;;
  -h | --help)
    sed -n '2,9s/^# \{0,1\}//p' "$0"
    exit 0
    ;;
  *)
    echo "test-windows.sh: unknown option $1 (see --help)" >&2
    exit 2
    ;;
esac

zip=$repository/build/windows/heartstage-windows.zip
tests=$repository/build/windows/build/tests/windows
$core_only && tests=$repository/build/windows/core/tests/windows
if ! $core_only && [ ! -f "$zip" ]; then
  echo "test-windows.sh: there is no $zip: run tools/build-windows.sh first, or give --build" >&2
  exit 2
fi

tools/setup.sh wine wine64 locales unzip xvfb xdotool x11-utils imagemagick fonts-arphic-uming
# Wine takes its code page from the locale it starts in: zh_CN gives Windows' 936, GBK.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  as_root=()
  [ "$(id -u)" = 0 ] || as_root=(sudo)
  "${as_root[@]}" localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi

cache=${HEARTSTAGE_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/heartstage-windows}
mkdir -p "$cache"
# Wine's ANSI code page follows LC_CTYPE; its messages and everything else stay in the caller's language.
unset LC_ALL
export WINEPREFIX=$cache/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_CTYPE=zh_CN.UTF-8
screenshots=$repository/build/windows/screenshots
export HEARTSTAGE_SCREENSHOTS=$screenshots

# The data core's suites need no display; everything else runs on a private X server.
xvfb_pid=
if $core_only; then
  unset DISPLAY
else
  rm -rf "$screenshots"
  mkdir -p "$screenshots"
  source tools/lib/xvfb.sh
  display_file=$(mktemp)
  start_xvfb 1366x768 "$display_file" /dev/null test-windows.sh || exit 1
  rm -f "$display_file"
  export DISPLAY=:$xvfb_number
fi
# shellcheck disable=SC2317  # called by the trap
finish() {
  wineserver -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap finish EXIT

if [ ! -e "$WINEPREFIX/.made" ]; then
  echo "Making the Wine prefix (once)"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.made"
fi

passed=0
failed=()
# run NAME COMMAND...: one suite, its output in build/windows/NAME.log.
run() {
  local name=$1 log=$repository/build/windows/$1.log began=$SECONDS
  shift
  if "$@" >"$log" 2>&1; then
    passed=$((passed + 1))
    echo "passed: $name ($((SECONDS - began)) s)"
  else
    failed+=("$name")
    echo "FAILED: $name ($((SECONDS - began)) s); the end of $log:"
    tail -n 25 "$log"
  fi
}

# The zip's checker on the zip's own sample show: a sound show (status 0), its GBK name read through the
# system's code page; then --fix on a subtitle saved otherwise.
check_sample_show() {
  local unpacked report status=0
  # Inside a folder named in Chinese, as on a Chinese Windows.
  unpacked=$(mktemp -d)/爱的表演
  unzip -q "$zip" -d "$unpacked"
  report=$(timeout 120 wine "$unpacked/heartstage-windows/heartstage-check.exe" "$unpacked/heartstage-windows/Default") || status=$?
  echo "$report"
  [ "$status" = 0 ] || { echo "heartstage-check.exe: status $status, not 0" && return 1; }
  grep -q '晚晴' <<<"$report" || { echo "the sample's name (晚晴) is not in the report" && return 1; }
  # --fix turns a subtitle saved as UTF-8 with LF line ends into GBK with CR LF, keeping the original.
  local show=$unpacked/heartstage-windows/Default
  printf '你好\n世界\n' >"$show/Subtitle.txt"
  timeout 120 wine "$unpacked/heartstage-windows/heartstage-check.exe" --fix "$show" >/dev/null || true
  local fixed kept
  fixed=$(od -An -tx1 "$show/Subtitle.txt" | tr -d ' \n')
  kept=$(cat "$unpacked"/heartstage-windows/Default-backup-*/Subtitle.txt 2>/dev/null || true)
  rm -rf "$(dirname "$unpacked")"
  [ "$fixed" = c4e3bac30d0acac0bde70d0a ] || { echo "--fix wrote $fixed" && return 1; }
  [ "$kept" = $'你好\n世界' ] || { echo "--fix kept no original beside the show" && return 1; }
}

for suite in show_unit_tests animation_unit_tests inspection_unit_tests; do
  $core_only && [ "$suite" = inspection_unit_tests ] && continue
  run "$suite" timeout 600 wine "$tests/$suite.exe"
done
if ! $core_only; then
  run heartstage-check check_sample_show
  run journey timeout 600 env HEARTSTAGE_WINDOWS_ZIP="$zip" tests/windows/journey_test.sh
fi

total=$((passed + ${#failed[@]}))
if [ ${#failed[@]} -eq 0 ]; then
  echo "Windows: 100% tests passed, 0 tests failed out of $total"
else
  echo "Windows: ${#failed[@]} tests failed out of $total: ${failed[*]}"
  exit 1
fi
