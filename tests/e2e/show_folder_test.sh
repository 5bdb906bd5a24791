#!/usr/bin/env bash
# heartstage FOLDER plays the show in that folder, of any name, instead of Default beside the program; an
# argument that is no folder starts nothing and says so.
source "$(dirname "$0")/lib.sh"

screen=$(screen_size)
install_program sample
mine="$work/my show"
cp -r "$HEARTSTAGE_SOURCE/assets/Default" "$mine"
printf '[Love]\r\nName=Mine\r\n[Delay]\r\nSubtitle=1\r\nPainting=20\r\nFlicker=100\r\n' >"$mine/Config.ini"
for k in $(seq 30); do printf 'from my show %s|my-show-%s\r\n' "$k" "$k"; done >"$mine/MsgBox.txt"

# Not a folder: status 64, one line on standard error, no window.
status=0
(cd / && exec "$work/show/heartstage" "$work/no such folder" >"$work/stdout" 2>"$work/stderr") || status=$?
[ "$status" = 64 ] || fail "a missing folder gave status $status, not 64"
if [ "$(wc -l <"$work/stderr")" != 1 ] || ! grep -q "no such folder" "$work/stderr"; then
  fail "a missing folder said: $(cat "$work/stderr")"
fi
pass "a missing folder is refused with status 64"

# plays_my_show WHAT DIRECTORY FOLDER: heartstage FOLDER, started in DIRECTORY, plays the show made above
# (button 7's box is that show's), not the one in Default, and its menu ends it.
plays_my_show() {
  (cd "$2" && exec "$work/show/heartstage" "$3" >"$work/stdout" 2>"$work/stderr") &
  program_pid=$!
  wait_for_window >/dev/null
  wait_for_chase
  box=$(open_message_box 7 '^my-show-7$')
  [ -n "$box" ] || fail "a click on button 7 showed no box of the show in $1"
  pass "the show in $1 plays, not the one in Default"
  close_message_box "$box" '^my-show-7$' || true
  exit_through_menu "the show in $1"
}

# Started from the folder's parent with a relative path, as a person types it.
plays_my_show '"my show"' "$work" "my show"

# A folder whose name is no UTF-8 (Latin-1 "café", copied from an old stick) is played as the bytes given.
latin1="$work/caf"$'\xe9'
mv "$mine" "$latin1"
plays_my_show "a folder named in Latin-1" / "$latin1"
