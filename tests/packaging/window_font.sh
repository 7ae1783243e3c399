#!/usr/bin/env bash
# The window's own font on a real X server. The program is started twice: with the system's fonts, and
# with a private fontconfig set-up that holds every system font except those with Chinese, Japanese or
# Korean, as on a system without fonts-noto-cjk. Both runs must draw the same pixels (the list at five
# places from its top to its end, and the About page), so no character falls back to a system face or
# shows as a box. With the system's fonts, the running program must map no Noto CJK file.
#   window_font.sh <program>
set -euo pipefail
program=$1
source "$(dirname "$0")/../../scripts/xvfb.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/sorvanto-font.XXXXXX")
app=
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$scratch"
}
trap cleanup EXIT

passed=0 failed=0
check() { # check <what> <command...>
  local what=$1; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $what"; fi
}

# --- A fontconfig set-up without CJK faces: links to every other font file of the system.
mkdir -p "$scratch/fonts" "$scratch/cache" "$scratch/config"
cjk_files() { for lang in zh-cn zh-tw zh-hk ja ko; do fc-list -f '%{file}\n' ":lang=$lang"; done | sort -u; }
comm -23 <(fc-list -f '%{file}\n' | sort -u) <(cjk_files) | while read -r file; do
  ln -s "$file" "$scratch/fonts/$(basename "$file")" 2>/dev/null || true # same name twice: keep the first
done
cat >"$scratch/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$scratch/fonts</dir>
  <cachedir>$scratch/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
EOF
# The user's own font folders and settings stay out of both runs.
without_cjk=(env FONTCONFIG_FILE="$scratch/fonts.conf" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/config")
with_system=(env XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/config")
# Without these the comparison below would prove nothing.
check "the system has the CJK faces the subset is cut from" [ -n "$(fc-list ':lang=zh-cn' family)" ]
check "the private set-up has fonts" [ -n "$("${without_cjk[@]}" fc-list : family)" ]
check "the private set-up has no Chinese, Japanese or Korean font" \
  [ -z "$(for lang in zh-cn zh-tw ja ko; do "${without_cjk[@]}" fc-list ":lang=$lang" family; done)" ]

start_xvfb
mkdir -p "$scratch/runtime"
chmod 700 "$scratch/runtime"

# shoot <name> <env command...>: starts the program and takes the window into <name>-<view>.png: the list at
# its top, three times a further 100 wheel steps (300 rows) down, at its end, and the About page. Keeps the
# program's memory map as <name>.maps.
views=(top down1 down2 down3 end about)
shoot() {
  local name=$1; shift
  "$@" XDG_RUNTIME_DIR="$scratch/runtime" "$program" >"$scratch/$name.log" 2>&1 &
  app=$!
  local window view
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1) || { echo "no window ($name)"; return 1; }
  sleep 1
  cp "/proc/$app/maps" "$scratch/$name.maps"
  for view in "${views[@]}"; do
    # The wheel scrolls without selecting anything, so no sound is asked for; the pointer then leaves
    # the window so no row or button is drawn hovered.
    case $view in
      down*) xdotool mousemove --window "$window" 200 200 click --repeat 100 --delay 2 5 ;;
      end) xdotool mousemove --window "$window" 200 200 click --repeat 300 --delay 2 5 ;;
      about) xdotool mousemove --window "$window" 137 15 click 1 ;;
    esac
    xdotool mousemove 0 0
    sleep 0.5
    import -window "$window" "$scratch/$name-$view.png"
  done
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=
}
same_pixels() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
differ() { ! same_pixels "$1" "$2"; }

shoot system "${with_system[@]}"
shoot nocjk "${without_cjk[@]}"
check "the window maps no Noto CJK file" bash -c '! grep -qi "NotoSansCJK\|NotoSerifCJK" "$1"' _ "$scratch/system.maps"
for view in "${views[@]}"; do
  check "without CJK fonts the $view view looks as with them" same_pixels "$scratch/system-$view.png" "$scratch/nocjk-$view.png"
done
# Each view differs from the one before, or the scrolling or the page change did not happen.
for ((i = 1; i < ${#views[@]}; i++)); do
  check "the ${views[i]} view differs from the ${views[i - 1]} view" \
    differ "$scratch/system-${views[i - 1]}.png" "$scratch/system-${views[i]}.png"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
