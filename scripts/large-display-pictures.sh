#!/usr/bin/env bash
# Pictures of the large display for docs/: items 22 (one line), 13 (alternatives) and 177 (the longest),
# at 1× on 1280×800 and 1920×1080 screens and at 2× on screens of twice those sizes.
#   scripts/large-display-pictures.sh [folder]    (docs by default; the program needs its Sound folder)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
for item in 22 13 177; do
  # From the list's top, the arrow selects item 1 first: the item's number of Downs reach it.
  keys="Tab Tab Tab$(printf ' Down%.0s' $(seq "$item")) ctrl+Return"
  for screen in 1280x800 1920x1080; do
    width=${screen%x*} height=${screen#*x}
    XVFB_SCREEN=${screen}x24 QT_SCALE_FACTOR=1 SCREENSHOT_AREA=screen \
      scripts/screenshot.sh "$out/large-display-$item-$screen.png" "$keys"
    XVFB_SCREEN=$((width * 2))x$((height * 2))x24 QT_SCALE_FACTOR=2 SCREENSHOT_AREA=screen \
      scripts/screenshot.sh "$out/large-display-$item-$screen-2x.png" "$keys"
  done
done
