#!/usr/bin/env bash
# The portable folder's desktop entries as a desktop reads them: installed by cmake --install into a folder
# whose path holds a space, $, ", a backquote, % and Chinese, then copied to folders named with each of
# those and a backslash, where add-to-menu.sh points the menu at the copy. Every entry must pass
# desktop-file-validate, and GLib's launcher (gio launch, as GNOME's menu starts a program) must run the
# program in the folder the entry is for: stand-ins there write the path they were started as. Then
# --remove takes the entries out again, in each of add-to-menu.sh's three ways. No display is needed.
# usage: menu_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
ids=(io.github.heartstage.Heartstage io.github.heartstage.Studio)
declare -A program_of=([io.github.heartstage.Heartstage]=heartstage [io.github.heartstage.Studio]=heartstage-studio)

# entries_work ENTRY_DIR FOLDER: the two entries in ENTRY_DIR are valid, show FOLDER's icons and start
# FOLDER's programs.
entries_work() {
  local dir=$1 folder=$2 id entry report icon
  for id in "${ids[@]}"; do
    entry="$dir/$id.desktop"
    [ -f "$entry" ] || fail "no entry $entry"
    report=$(desktop-file-validate "$entry" 2>&1; desktop-file-validate --warn-kde "$entry" 2>&1) || true
    [ -z "$report" ] || fail "desktop-file-validate on the entry for $folder: $report"
    # Icon is a string, whose only escape a path can need is a doubled backslash.
    icon=$(sed -n 's/^Icon=//p' "$entry" | sed 's/\\\\/\\/g')
    [ "$icon" = "$folder/$id.png" ] || fail "the entry for $folder shows the icon $icon"
    [ -s "$icon" ] || fail "the entry for $folder shows an icon that is not there: $icon"
    rm -f "$work/started"
    gio launch "$entry" || fail "gio could not launch $entry: $(grep '^Exec=' "$entry")"
    for _ in $(seq 50); do [ -s "$work/started" ] && break; sleep 0.1; done
    [ -s "$work/started" ] || fail "gio launched nothing from $entry: $(grep '^Exec=' "$entry")"
    [ "$(cat "$work/started")" = "$folder/${program_of[$id]}" ] ||
      fail "the entry for $folder started $(cat "$work/started") ($(grep '^Exec=' "$entry"))"
  done
}

# The templates as the package fills them, with the programs on PATH and the icons from the theme.
for id in "${ids[@]}"; do
  sed -e "s/@exec@/${program_of[$id]}/" -e "s/@icon@/$id/" "$HEARTSTAGE_SOURCE/packaging/desktop/$id.desktop.in" \
    >"$work/$id.desktop"
  report=$(desktop-file-validate "$work/$id.desktop" 2>&1; desktop-file-validate --warn-kde "$work/$id.desktop" 2>&1) ||
    true
  [ -z "$report" ] || fail "desktop-file-validate on the package's $id.desktop: $report"
done

# Installed where cmake --install can go (it cannot make a folder with a backslash in its name).
installed="$work/a b\$c\"d\`e%f 爱心/heartstage"
cmake --install "$build" --prefix "$installed" >/dev/null
for id in "${ids[@]}"; do
  # Stand-ins for the programs: they say the path they were started as.
  # shellcheck disable=SC2016  # the stand-in's own $0
  printf '#!/bin/sh\nprintf %%s "$0" >"%s/started"\n' "$work" >"$installed/${program_of[$id]}"
done
rm "$installed/heartstage-check"
entries_work "$installed" "$installed"

# PATH without desktop-file-install, and without xdg-desktop-menu as well: every other command stays.
for way in xdg-desktop-menu copy; do
  mkdir "$work/bin-$way"
  IFS=: read -ra path_dirs <<<"$PATH"
  for dir in "${path_dirs[@]}"; do
    for tool in "$dir"/*; do
      name=${tool##*/}
      case $way:$name in
        *:desktop-file-install | copy:xdg-desktop-menu) continue ;;
      esac
      if [ -x "$tool" ] && [ ! -e "$work/bin-$way/$name" ]; then ln -s "$tool" "$work/bin-$way/$name"; fi
    done
  done
done

# add_moved NAME WAY: the installed folder copied to NAME, put in a private menu by add-to-menu.sh in the
# way WAY; the entries must work and --remove must take them out.
runs=0
add_moved() {
  local name=$1 way=$2 folder="$work/moved/$1" data path=$PATH output id
  # A plain name for the data folder: xdg-desktop-menu cannot handle every character in it.
  data="$work/data/$((++runs))"
  [ "$way" = desktop-file-install ] || path="$work/bin-$way"
  mkdir -p "$folder" && cp -R "$installed/." "$folder"
  output=$(HOME="$work/home" XDG_DATA_HOME="$data" PATH=$path "$folder/add-to-menu.sh") ||
    fail "add-to-menu.sh in $folder failed: $output"
  grep -q "with $way" <<<"$output" || fail "add-to-menu.sh did not use $way: $output"
  entries_work "$data/applications" "$folder"
  HOME="$work/home" XDG_DATA_HOME="$data" PATH=$path "$folder/add-to-menu.sh" --remove >/dev/null
  for id in "${ids[@]}"; do
    [ ! -e "$data/applications/$id.desktop" ] || fail "add-to-menu.sh --remove ($way) left $id.desktop"
  done
}

# Each character an Exec value must escape or that a launcher reads specially, alone in a folder's name.
# shellcheck disable=SC2016  # the $ and backquotes are the point
names=('with space' 'dollar$HOME' 'quote"d' 'back`tick`' 'back\slash' 'percent%f' '100%%' "it's" '爱心 表白'
  'all $`"\%f 爱')
for name in "${names[@]}"; do
  add_moved "$name" desktop-file-install
done
for way in xdg-desktop-menu copy; do
  add_moved "${names[-1]}" "$way"
done

# Without XDG_DATA_HOME, the menu of one's own is ~/.local/share/applications. The entries an earlier
# version wrote there under the programs' names go; an entry of that name that is someone else's stays.
own="$work/home/.local/share/applications"
mkdir -p "$own"
printf '[Desktop Entry]\nExec="/old/place/heartstage"\n' >"$own/heartstage.desktop"
printf '[Desktop Entry]\nExec=another-studio\n' >"$own/heartstage-studio.desktop"
HOME="$work/home" XDG_DATA_HOME='' "$work/moved/${names[0]}/add-to-menu.sh" >/dev/null
entries_work "$own" "$work/moved/${names[0]}"
[ ! -e "$own/heartstage.desktop" ] || fail "add-to-menu.sh left the entry of its earlier version"
[ -e "$own/heartstage-studio.desktop" ] || fail "add-to-menu.sh took out an entry it did not write"

# A newline cannot be written in an entry: add-to-menu.sh says so and adds nothing.
folder="$work/moved/new"$'\n'"line"
mkdir -p "$folder" && cp -R "$installed/." "$folder"
if HOME="$work/home" XDG_DATA_HOME="$work/data/newline" "$folder/add-to-menu.sh" >/dev/null 2>"$work/error"; then
  fail "add-to-menu.sh wrote entries for a folder with a newline in its path"
fi
grep -q "newline" "$work/error" || fail "add-to-menu.sh did not say why it refused a newline: $(cat "$work/error")"
[ -z "$(ls -A "$work/data/newline/applications" 2>/dev/null)" ] || fail "add-to-menu.sh left entries for it"
echo "ok: ${#names[@]} folder names, the three ways of add-to-menu.sh, gio launched every entry"
