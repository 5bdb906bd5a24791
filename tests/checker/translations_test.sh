#!/usr/bin/env bash
# Every sentence a person reads from heartstage's command line, heartstage-check and heartstage-studio is
# translated: the sentences gathered afresh from each program's sources into a copy of each of its .ts files
# leave no message unfinished, and none of the file's translations is for a sentence the sources no longer
# have.
# usage: translations_test.sh LUPDATE SOURCE_DIR
set -euo pipefail
lupdate=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# check_program NAME SOURCE... : each .ts file in NAME/translations against the sentences of SOURCE...
check_program() {
  local name=$1
  shift
  local ts copy unfinished vanished found=0
  for ts in "$source_dir/$name"/translations/*.ts; do
    [ -e "$ts" ] || continue
    found=1
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" -silent -locations none "$@" -ts "$copy" >/dev/null
    unfinished=$(grep -c 'type="unfinished"' "$copy" || true)
    vanished=$(grep -c 'type="vanished"\|type="obsolete"' "$copy" || true)
    if [ "$unfinished" -ne 0 ]; then
      echo "FAIL: $(basename "$ts"): $unfinished sentences not translated:" >&2
      grep -B2 'type="unfinished"' "$copy" | grep '<source>' | head -20 >&2
      status=1
    fi
    if [ "$vanished" -ne 0 ]; then
      echo "FAIL: $(basename "$ts"): $vanished translations of sentences the sources no longer have" >&2
      status=1
    fi
    echo "$(basename "$ts"): $(grep -c '<source>' "$copy") sentences, $unfinished untranslated, $vanished stale"
  done
  # A program whose translations went missing would otherwise pass unseen.
  if [ "$found" -eq 0 ]; then
    echo "FAIL: no .ts file in $name/translations" >&2
    status=1
  fi
}

check_program app "$source_dir"/app/*.cpp
check_program checker "$source_dir"/checker/*.cpp "$source_dir"/checker/*.h
check_program studio "$source_dir"/studio/*.cpp "$source_dir"/studio/*.h \
  "$source_dir"/studio/*/*.cpp "$source_dir"/studio/*/*.h
exit $status
