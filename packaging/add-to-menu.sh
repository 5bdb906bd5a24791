#!/usr/bin/env sh
# Puts heartstage and heartstage studio in your desktop's application menu, pointing at this folder wherever
# it now is; run it again after moving the folder. `./add-to-menu.sh --remove` takes them out again.
# Installs the two entries with desktop-file-install where it is present (which checks them too), else with
# xdg-desktop-menu, else copies them into the applications folder of your own (~/.local/share/applications).
#   ./add-to-menu.sh [--remove]
set -eu

usage() { echo "usage: $0 [--remove]"; }
action=add
case ${1-} in
  '') ;;
  --remove) action=remove ;;
  -h | --help) usage && exit 0 ;;
  *) echo "add-to-menu.sh: unknown argument '$1'" >&2 && usage >&2 && exit 64 ;;
esac
[ $# -le 1 ] || { usage >&2 && exit 64; }

# CDPATH would make cd print the folder, and a name beginning with - is no option.
here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
# Only an absolute XDG_DATA_HOME counts, as the freedesktop.org base directory rules say.
case ${XDG_DATA_HOME-} in
  /*) menu="$XDG_DATA_HOME/applications" ;;
  *) menu="$HOME/.local/share/applications" ;;
esac
ids="io.github.heartstage.Heartstage io.github.heartstage.Studio"

# desktop_entry TEMPLATE PROGRAM ICON: the entry TEMPLATE with its Exec running PROGRAM and its Icon showing
# ICON. Exec holds the program as one argument in double quotes, in which ", `, $ and \ take a backslash; the
# value is also a string, whose own escaping then doubles every backslash; % is the launcher's and becomes
# %%. GLib's launchers (GNOME's menu, gio) look for the program before they turn %% back into %, and so find
# none in a folder with a % in its name: there the entry runs it through sh, which they do find. Icon is a
# plain string: only its backslashes are doubled. A value is one line, so a path with a newline (or another
# control character) cannot be written: that fails.
desktop_entry() {
  case $2$3 in
    *[[:cntrl:]]*)
      echo "add-to-menu.sh: the folder $here has a newline or another control character in its path, which" \
        "a desktop entry cannot hold; rename the folder and run this again." >&2
      return 1
      ;;
  esac
  exec_value=$(printf '%s\n' "$2" | sed -e 's/[\\"`$]/\\&/g' -e 's/^/"/' -e 's/$/"/' -e 's/\\/\\\\/g')
  # sh -c 'exec "$0"' PROGRAM, written as the value must be.
  # shellcheck disable=SC2016  # the $0 is sh's, when the menu runs the entry
  through_sh='sh -c "exec \\"\\$0\\"" '
  case $exec_value in
    *%*) exec_value=$through_sh$(printf '%s\n' "$exec_value" | sed 's/%/%%/g') ;;
  esac
  icon_value=$(printf '%s\n' "$3" | sed 's/\\/\\\\/g')
  while IFS= read -r line; do
    case $line in
      Exec=*) printf 'Exec=%s\n' "$exec_value" ;;
      Icon=*) printf 'Icon=%s\n' "$icon_value" ;;
      *) printf '%s\n' "$line" ;;
    esac
  done <"$1"
}

program_of() {
  case $1 in
    *.Heartstage) echo heartstage ;;
    *.Studio) echo heartstage-studio ;;
  esac
}

if command -v desktop-file-install >/dev/null 2>&1; then
  way=desktop-file-install
elif command -v xdg-desktop-menu >/dev/null 2>&1; then
  way=xdg-desktop-menu
else
  way=copy
fi

# Entries an earlier version of this script wrote under the programs' names: the ones named by the ids
# replace them. Only those it wrote (Exec running a program of that name in double quotes) are taken out.
for old in heartstage heartstage-studio; do
  if [ -f "$menu/$old.desktop" ] && grep -q "^Exec=\".*/$old\"\$" "$menu/$old.desktop"; then
    rm -f "$menu/$old.desktop"
    echo "Removed the entry of an earlier version ($menu/$old.desktop)."
  fi
done

if [ "$action" = remove ]; then
  for id in $ids; do
    entry="$menu/$id.desktop"
    if [ ! -e "$entry" ]; then
      echo "$(program_of "$id") was not in the application menu ($entry)."
    elif [ "$way" = xdg-desktop-menu ]; then
      XDG_DATA_HOME=${menu%/applications} xdg-desktop-menu uninstall --mode user --novendor "$id.desktop"
      echo "Removed $(program_of "$id") from the application menu with xdg-desktop-menu ($entry)."
    else
      # What desktop-file-install or a copy put there is only the file.
      rm -f "$entry"
      echo "Removed $(program_of "$id") from the application menu ($entry)."
    fi
  done
  exit 0
fi

made=$(mktemp -d)
trap 'rm -rf "$made"' EXIT
mkdir -p "$menu"
for id in $ids; do
  program=$(program_of "$id")
  [ -x "$here/$program" ] || { echo "add-to-menu.sh: there is no program $here/$program" >&2 && exit 1; }
  # The entry installed in the folder is the template: only its Exec and Icon lines are written anew.
  desktop_entry "$here/$id.desktop" "$here/$program" "$here/$id.png" >"$made/$id.desktop"
  case $way in
    desktop-file-install) desktop-file-install --dir="$menu" "$made/$id.desktop" ;;
    xdg-desktop-menu)
      XDG_DATA_HOME=${menu%/applications} xdg-desktop-menu install --mode user --novendor "$made/$id.desktop" ;;
    copy) cp "$made/$id.desktop" "$menu/$id.desktop" ;;
  esac
  echo "Added $program to the application menu with $way ($menu/$id.desktop)."
done
