#!/usr/bin/env bash
# cmake --install makes a portable folder: the program, the checker, the studio and the sample show side by
# side, the guide, the icons and the desktop entries. The checker run from there finds the show sound after
# the folder has been moved. (menu_test.sh tries the desktop entries and add-to-menu.sh.)
# usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A relative prefix, as typed from the folder it is meant under: the entries still name the folder whole.
(cd "$work" && cmake --install "$build" --prefix heartstage >/dev/null)
folder="$work/heartstage"
for file in heartstage heartstage-check heartstage-studio add-to-menu.sh; do [ -x "$folder/$file" ] || fail "no program $file"; done
for file in Default/Config.ini Default/MsgBox.txt Default/Subtitle.txt Default/MGH_BG.gif Default/MGH_Default.bmp \
  Default/MGH_Focus.bmp Default/Music_BG.mp3 PREPARING-A-SHOW.md images/heart.png \
  io.github.heartstage.Heartstage.png io.github.heartstage.Studio.png \
  io.github.heartstage.Heartstage.desktop io.github.heartstage.Studio.desktop; do
  [ -s "$folder/$file" ] || fail "no $file"
done
grep -qx "Exec=\"$folder/heartstage\"" "$folder/io.github.heartstage.Heartstage.desktop" ||
  fail "the show's entry does not run $folder/heartstage: $(grep '^Exec=' "$folder/io.github.heartstage.Heartstage.desktop")"
grep -qx "Icon=$folder/io.github.heartstage.Studio.png" "$folder/io.github.heartstage.Studio.desktop" ||
  fail "the studio's entry does not show $folder/io.github.heartstage.Studio.png"
# Every picture the guide shows is in the folder.
while read -r picture; do
  [ -s "$folder/$picture" ] || fail "the guide shows $picture, which is not installed"
done < <(grep -o 'images/[a-z-]*\.png' "$folder/PREPARING-A-SHOW.md" | sort -u)

# Moved, the folder still checks its own show, started from elsewhere.
mv "$folder" "$work/moved"
(cd / && "$work/moved/heartstage-check" >"$work/report") || fail "the moved checker did not find the show sound: $(cat "$work/report")"
grep -q "The show in $work/moved/Default" "$work/report" || fail "the moved checker checked another folder"

echo "ok: installed, moved, checked sound"
