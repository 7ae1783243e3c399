#!/usr/bin/env bash
# Renders the application icon from data/icons/sorvanto.svg into the PNGs the program embeds and the
# Windows icon: 48, 32 and 16 pixels in 32-bit and 8-bit colour, 32 and 16 pixels also in 4-bit.
# Needs ImageMagick. Run it after changing the SVG and commit the results.
set -euo pipefail
cd "$(dirname "$0")/../../data/icons"
for s in 16 32 48; do
  convert -background none -density 384 sorvanto.svg -resize "${s}x${s}" -depth 8 "PNG32:sorvanto-$s.png"
done
# ImageMagick writes an icon image with at most 16 colours as 4-bit and up to 256 as 8-bit.
convert sorvanto-48.png \( sorvanto-48.png -background white -flatten -colors 200 \) \
        sorvanto-32.png \( sorvanto-32.png -background white -flatten -colors 200 \) \( sorvanto-32.png -background white -flatten -colors 16 \) \
        sorvanto-16.png \( sorvanto-16.png -background white -flatten -colors 200 \) \( sorvanto-16.png -background white -flatten -colors 16 \) \
        ../windows/sorvanto.ico
