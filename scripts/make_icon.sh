#!/usr/bin/env bash
# Rebuilds src/MAINICON.ico, the six-size application icon, from src/MAINICON.png.
# Needs ImageMagick and icoutils.
set -euo pipefail
src=$(cd "$(dirname "$0")/../src" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 256 128 64 48 32 16; do
  convert "$src/MAINICON.png" -resize "${size}x${size}" "PNG32:$work/$size.png"
done
# The largest image stays PNG; the others become bitmaps with alpha and a 1-bit mask.
icotool -c -o "$src/MAINICON.ico" --raw="$work/256.png" \
  "$work/128.png" "$work/64.png" "$work/48.png" "$work/32.png" "$work/16.png"
