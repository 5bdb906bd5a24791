#!/usr/bin/env sh
# Puts heartstage and heartstage studio in your desktop's application menu, pointing at this folder wherever
# it now is. Run it again after moving the folder; remove heartstage.desktop and heartstage-studio.desktop from
# ~/.local/share/applications to take them out again.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
menu="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$menu"
# The folder's path goes into sed's replacement, where & and the delimiter | would mean something else.
folder=$(printf '%s' "$here" | sed 's/[&|\\]/\\&/g')
for program in heartstage heartstage-studio; do
  sed -e "s|^Exec=.*|Exec=\"$folder/$program\"|" -e "s|^Icon=.*|Icon=$folder/heartstage.png|" \
    -e "s|^Path=.*|Path=$folder|" "$here/$program.desktop" >"$menu/$program.desktop"
  echo "Added $program to the application menu ($menu/$program.desktop)."
done
