#!/usr/bin/env bash
# Writes an animated background whose frames change nearly all their pixels, as a slow pan and zoom over a
# photograph does (most animated backgrounds people pick are such): 480 x 270 unless told, 40 frames of
# 100 ms, looping. The "photograph" is a fractal cloud from a fixed seed, so every run measures the same
# picture.
# Usage: bench/make-moving-background.sh OUTPUT.gif [WIDTHxHEIGHT]
set -euo pipefail
output=$1
size=${2:-480x270}
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
convert -size 1200x700 -seed 3 plasma:fractal -blur 0x1.5 "$frames/photo.png"
for i in $(seq 0 39); do
  # Drifting right and down while closing in, a few pixels a frame.
  width=$((720 - i * 4))
  convert "$frames/photo.png" -crop "${width}x$((width * 9 / 16))+$((i * 12))+$((i * 5))" +repage \
    -resize "${size}!" "$frames/frame$(printf %02d "$i").png"
done
convert -delay 10 -loop 0 "$frames"/frame*.png "$output"
