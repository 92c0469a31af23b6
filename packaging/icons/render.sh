#!/usr/bin/env bash
# Renders the PNG icons the package installs from velmor.svg (run after changing
# the drawing; the PNGs are kept in the repository so a build needs no SVG renderer).
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" velmor.svg --output "velmor-$size.png"
done
