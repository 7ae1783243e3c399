#!/usr/bin/env bash
# Builds Sorvanto with its voices and starts it. Without a display (a bare server or container) the
# window opens on a private virtual display, which is stopped again when the program ends.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
program=build/release/src/ui/sorvanto

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  source scripts/xvfb.sh
  start_xvfb
  trap stop_xvfb EXIT
  trap 'exit 130' INT TERM
  echo "run: no display found; Sorvanto runs on the virtual display $DISPLAY" \
       "(see it with: DISPLAY=$DISPLAY import -window root window.png)"
fi
"$program"
