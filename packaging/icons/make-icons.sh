#!/usr/bin/env sh
# Makes heartstage's icons again: the two SVGs (make-svgs.py draws them from the sample show's heart outline)
# and from them the PNGs of every size a menu or panel asks for. The PNGs are committed, so that a build needs
# no SVG renderer; run this after changing make-svgs.py. Needs python3 and rsvg-convert (librsvg2-bin).
#   packaging/icons/make-icons.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
python3 -B "$here/make-svgs.py"
for id in io.github.heartstage.Heartstage io.github.heartstage.Studio; do
  for size in 16 22 24 32 48 64 128 256 512; do
    mkdir -p "$here/hicolor/${size}x$size/apps"
    rsvg-convert --width "$size" --height "$size" --output "$here/hicolor/${size}x$size/apps/$id.png" \
      "$here/hicolor/scalable/apps/$id.svg"
  done
done
echo "Made the icons in $here/hicolor."
