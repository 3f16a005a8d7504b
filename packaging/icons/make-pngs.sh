#!/bin/sh
# Writes the PNG sizes of the icon from its SVG (Debian: librsvg2-bin).
# The PNGs are checked in; run this again after changing the SVG.
set -eu
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" org.quillmoor.Quillmoor.svg -o "${size}x${size}/org.quillmoor.Quillmoor.png"
done
