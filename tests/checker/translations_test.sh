#!/usr/bin/env bash
# Every sentence of heartstage-check's report is translated: the sentences gathered afresh from the sources
# into a copy of each .ts file leave no message unfinished, and none of the file's translations is for a
# sentence the sources no longer have.
# usage: translations_test.sh LUPDATE SOURCE_DIR
set -euo pipefail
lupdate=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$source_dir"/checker/translations/*.ts; do
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  "$lupdate" -silent -locations none "$source_dir"/checker/*.cpp "$source_dir"/checker/*.h -ts "$copy" >/dev/null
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
exit $status
