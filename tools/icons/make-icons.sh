#!/usr/bin/env bash
# Renders the application icon from data/icons/sorvanto.svg into the PNGs the program embeds and the
# Windows icon: 256 pixels as a PNG-compressed image (Explorer's large views and the Start menu), then
# 48, 32 and 16 pixels in 32-bit and 8-bit colour, 32 and 16 pixels also in 4-bit.
# Needs ImageMagick and rsvg-convert (Debian: librsvg2-bin). Run it after changing the SVG and commit
# the results.
set -euo pipefail
cd "$(dirname "$0")/../../data/icons"
for s in 16 32 48; do
  convert -background none -density 384 sorvanto.svg -resize "${s}x${s}" -depth 8 "PNG32:sorvanto-$s.png"
done
# Drawn at its size from the outline: ImageMagick would scale a smaller picture up.
rsvg-convert -w 256 -h 256 -o sorvanto-256.png sorvanto.svg
# ImageMagick writes an icon image of 256 pixels as PNG, one with at most 16 colours as 4-bit and one
# with up to 256 as 8-bit.
convert sorvanto-256.png \
        sorvanto-48.png \( sorvanto-48.png -background white -flatten -colors 200 \) \
        sorvanto-32.png \( sorvanto-32.png -background white -flatten -colors 200 \) \( sorvanto-32.png -background white -flatten -colors 16 \) \
        sorvanto-16.png \( sorvanto-16.png -background white -flatten -colors 200 \) \( sorvanto-16.png -background white -flatten -colors 16 \) \
        ../windows/sorvanto.ico
