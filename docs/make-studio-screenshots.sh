#!/usr/bin/env bash
# Takes the guide's screenshots of heartstage studio: opens copies of the sample show in the studio on a
# private 1366x768 screen with a window manager (Openbox) and writes docs/images/studio*.png. Needs what
# tools/setup.sh installs.
#
# usage: docs/make-studio-screenshots.sh [STUDIO]    (default: build/ci/studio/heartstage-studio)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
studio=$(realpath "${1:-$root/build/ci/studio/heartstage-studio}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/sample" && cp -r "$root/assets/Default" "$work/sample/Default"
# A show with something to say about: a subtitle line too wide for the screen, and no name.
cp -r "$root/assets/Default" "$work/my-show"
long_line="我想把我们一起走过的每一条街、每一个路口、每一盏路灯下的影子，都写进这一行字里，让它一直一直延伸，延伸到屏幕之外，延伸到很远很远的地方，延伸到我们还没有去过、却一定会一起去的每一个明天。"
printf '%s\r\n' "$long_line" | iconv -f UTF-8 -t GBK >>"$work/my-show/Subtitle.txt"
sed -i 's/^Name=.*/Name=\r/' "$work/my-show/Config.ini"
export SCREENSHOTS="$here/images" STUDIO="$studio" WORK="$work" SDL_AUDIODRIVER=dummy LANG=C.UTF-8
mkdir -p "$SCREENSHOTS"

# shellcheck disable=SC2016  # the script is the inner shell's: it expands its own variables
exec "$root/tests/with-xvfb.sh" 1366x768 bash -c '
  set -euo pipefail
  snap() { import -window root "$SCREENSHOTS/$1.png"; echo "  $1.png"; }
  openbox >/dev/null 2>&1 & wm=$!
  trap "kill \$wm 2>/dev/null || true" EXIT
  open_studio() {
    "$STUDIO" "$1" & pid=$!
    for _ in $(seq 50); do xdotool search --name "heartstage studio" >/dev/null 2>&1 && break; sleep 0.2; done
    sleep 2
  }
  open_studio "$WORK/sample/Default"
  snap studio
  # The messages: button 7 chosen on the heart chooses its row in the table.
  xdotool mousemove 533 82 click 1; sleep 0.5
  xdotool mousemove 596 170 click 1; sleep 1; snap studio-messages
  kill $pid; wait $pid || true
  # What the studio says beside the fields of a show not yet finished.
  open_studio "$WORK/my-show"
  snap studio-findings
  kill $pid; wait $pid || true
'
