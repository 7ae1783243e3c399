#!/usr/bin/env bash
# Builds Sorvanto for 64-bit Windows on Debian 12, in build/windows: Sorvanto.exe (one static program),
# its Sound folder, the portable zip and the installer, and the tests that run under Wine.
#
# What Debian does not ship for MinGW (a static Qt, libmpg123, libsonic) comes from a cache folder
# outside the clone, named by the recipe: the first 16 hex digits of build-deps.sh's SHA-256. The cache
# is filled, in this order, from the archives in the folder SORVANTO_WINDOWS_DEPS names, from those in
# ../shared/windows beside the clone, each only when its RECIPE names this recipe and its checksums
# hold, and otherwise from Debian's source packages by build-deps.sh (as root; 35-70 minutes).
#
#   packaging/windows/build.sh                 deps, then configure, build and package (preset windows)
#   packaging/windows/build.sh --deps-only     deps only; prints the cache folder
#
# SORVANTO_WINDOWS_CACHE moves the cache (default: ${XDG_CACHE_HOME:-~/.cache}/sorvanto). Voices are not
# made again: the Sound folder is copied from the Linux release build (scripts/setup.sh release).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here="$root/packaging/windows"
recipe=$(sha256sum "$here/build-deps.sh" | cut -c1-16)
cache_root=$(realpath -m "${SORVANTO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sorvanto}")
cache="$cache_root/windows-deps-$recipe"
case "$cache/" in
"$root"/*) echo "build.sh: the cache ($cache) must lie outside the clone" >&2; exit 2 ;;
esac

say() { echo "windows: $*" >&2; }
# The first line of a RECIPE file: "recipe <hash> (build-deps.sh)".
recipe_of() { awk 'NR == 1 { print $1, $2 }' "$1" 2>/dev/null || true; }
ready() { [ "$(recipe_of "$cache/RECIPE")" = "recipe $recipe" ] && [ -d "$cache/qt/bin" ] && [ -d "$cache/deps/lib" ]; }

# The two archives of a folder laid out as ../shared/windows: RECIPE, SHA256SUMS and the archives.
from_archives() {
  local dir=$1 part="$cache.part"
  [ -f "$dir/RECIPE" ] || return 1
  if [ "$(recipe_of "$dir/RECIPE")" != "recipe $recipe" ]; then
    say "$dir holds $(recipe_of "$dir/RECIPE"), not recipe $recipe: not used"
    return 1
  fi
  (cd "$dir" && sha256sum --quiet -c SHA256SUMS) || { say "$dir: checksums do not hold: not used"; return 1; }
  rm -rf "$part" && mkdir -p "$part"
  local archive
  while read -r _ archive; do
    tar xJf "$dir/$archive" -C "$part"
  done <"$dir/SHA256SUMS"
  for unpacked in qt deps; do
    [ "$(recipe_of "$part/$unpacked/RECIPE")" = "recipe $recipe" ] || { say "$dir: $unpacked/ is not of recipe $recipe"; return 1; }
  done
  cp "$dir/RECIPE" "$part/RECIPE"
  say "unpacked the Windows dependencies from $dir"
}

from_source() {
  local part="$cache.part"
  [ "$(id -u)" -eq 0 ] || { say "building the Windows dependencies from Debian's source needs root"; return 1; }
  say "building the Windows dependencies from Debian's source packages (recipe $recipe); this takes long"
  rm -rf "$part"
  local started=$SECONDS
  bash "$here/build-deps.sh" "$part"
  # As in the archives: each top folder names its recipe too, so the folder packs as they were packed.
  cp "$part/RECIPE" "$part/qt/RECIPE"
  cp "$part/RECIPE" "$part/deps/RECIPE"
  say "built the Windows dependencies in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
}

deps() {
  ready && return 0
  mkdir -p "$cache_root"
  local found=
  for dir in ${SORVANTO_WINDOWS_DEPS:+"$SORVANTO_WINDOWS_DEPS"} "$root/../shared/windows"; do
    from_archives "$dir" && { found=1; break; }
  done
  [ -n "$found" ] || from_source
  # libmpg123 is found through pkg-config, as on Linux.
  mkdir -p "$cache.part/deps/lib/pkgconfig"
  cat >"$cache.part/deps/lib/pkgconfig/libmpg123.pc" <<PC
prefix=\${pcfiledir}/../..
Name: libmpg123
Description: MPEG audio decoder library, static, for x86_64-w64-mingw32
Version: $(sed -n 's/^mpg123 \([0-9.]*\).*/\1/p' "$cache.part/RECIPE")
Libs: -L\${prefix}/lib -lmpg123 -lshlwapi
Cflags: -I\${prefix}/include
PC
  rm -rf "$cache" && mv "$cache.part" "$cache"
}

deps
if [ "${1:-}" = "--deps-only" ]; then
  echo "$cache"
  exit 0
fi
export SORVANTO_WINDOWS_DEPS_DIR="$cache"
cd "$root"
[ -f build/release/src/ui/Sound/1.mp3 ] || say "no voices in build/release/src/ui/Sound: build the release preset first"
cmake --preset windows "$@" >/dev/null
cmake --build --preset windows
cmake --build --preset windows --target windows_packages
