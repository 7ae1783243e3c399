#!/usr/bin/env bash
# What a user and Debian's tools get: the build installed into a scratch root (DESTDIR) under the
# prefix /usr, the desktop entry and AppStream data validated, the launcher started from the PATH on a
# virtual display, and the Debian package packed with cpack and read back with dpkg-deb.
#   install_and_deb.sh <build dir> <source dir> <version> <appdir> <bindir> <datadir> <mandir> <sound dir>
# appdir to mandir are install folders relative to the prefix; sound dir is the build's Sound folder.
# Needs CPACK, SORVANTO_SOX, SORVANTO_LAME, SORVANTO_MAINTAINER and SORVANTO_HOMEPAGE in the environment
# (ctest sets them).
set -euo pipefail
build=$1 source=$2 version=$3 appdir=$4 bindir=$5 datadir=$6 mandir=$7 built_sound=${8:-}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/sorvanto-packaging.XXXXXX")
root=$scratch/root
usr=$root/usr
source "$source/scripts/xvfb.sh"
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
quiet() { # runs a tool, showing its output only when it fails
  "$@" >"$scratch/tool.log" 2>&1 || { cat "$scratch/tool.log"; return 1; }
}
same_file() { [ -e "$1" ] && [ -e "$2" ] && [ "$(readlink -f "$1")" = "$(readlink -f "$2")" ]; }
png_size() { # prints WIDTHxHEIGHT from the PNG header
  local b
  read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(((b[0] << 24) + (b[1] << 16) + (b[2] << 8) + b[3]))x$(((b[4] << 24) + (b[5] << 16) + (b[6] << 8) + b[7]))"
}

# --- The installed tree ---
DESTDIR=$root cmake --install "$build" --prefix /usr >"$scratch/install.log"

program=$usr/$appdir/sorvanto
launcher=$usr/$bindir/sorvanto
check "program installed as an executable ELF file" \
  bash -c '[ -f "$1" ] && [ -x "$1" ] && [ "$(head -c 4 "$1" | od -An -c | tr -d " ")" = "177ELF" ]' _ "$program"
check "launcher is a relative symlink" bash -c '[ -L "$1" ] && [[ "$(readlink "$1")" != /* ]]' _ "$launcher"
check "launcher resolves to the program" same_file "$launcher" "$program"

desktop=$usr/$datadir/applications/sorvanto.desktop
check "desktop entry passes desktop-file-validate" quiet desktop-file-validate "$desktop"
check "desktop entry has a Simplified Chinese name" grep -q '^Name\[zh_CN\]=.' "$desktop"
check "desktop entry is filed under Education and Languages" \
  grep -Eq '^Categories=(.*;)?Education;(.*;)?Languages;' "$desktop"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
check "desktop entry starts the launcher ($exec_name)" same_file "$usr/$bindir/$exec_name" "$program"
for size in 16 32 48; do
  file=$usr/$datadir/icons/hicolor/${size}x${size}/apps/$icon.png
  check "$size px icon is a ${size}x$size PNG" bash -c '[ -f "$1" ] && [ "$2" = "$3" ]' _ "$file" \
    "$( [ -f "$file" ] && png_size "$file")" "${size}x$size"
done
check "scalable icon" grep -q '<svg' "$usr/$datadir/icons/hicolor/scalable/apps/$icon.svg"

metainfo=("$usr/$datadir"/metainfo/*.metainfo.xml)
check "one AppStream file" [ "${#metainfo[@]}" -eq 1 -a -f "${metainfo[0]}" ]
check "AppStream file passes appstreamcli validate" quiet appstreamcli validate --no-net --pedantic "${metainfo[0]}"
# The tree check also finds the desktop entry the AppStream data launches and matches file name and id.
check "installed tree passes appstreamcli validate-tree" quiet appstreamcli validate-tree --no-net "$root"
screenshot=$(sed -n 's|.*<image[^>]*>[^<]*/\(docs/[^<]*\.png\)</image>.*|\1|p' "${metainfo[0]}")
check "AppStream screenshot is the repository's docs/ picture ($screenshot)" [ -n "$screenshot" -a -f "$source/$screenshot" ]

check "manual page" gzip -t "$usr/$mandir/man1/sorvanto.1.gz"
check "copyright file" [ -s "$usr/$datadir/doc/sorvanto/copyright" ]
check "copyright file: the program under the MIT licence, its maintainer and home page from the settings" \
  bash -c 'grep -q "^License: Expat$" "$1" && grep -qF "Upstream-Contact: $SORVANTO_MAINTAINER" "$1" &&
           grep -qxF "Source: $SORVANTO_HOMEPAGE" "$1"' _ "$usr/$datadir/doc/sorvanto/copyright"
check "AppStream home page from the settings" grep -qF "<url type=\"homepage\">$SORVANTO_HOMEPAGE</url>" "${metainfo[0]}"
# The window's font is inside the program: its licence and copyright line go with it.
check "copyright file carries the font's licence and copyright line" \
  bash -c 'grep -q "^License: OFL-1.1$" "$1" && grep -q "SIL OPEN FONT LICENSE Version 1.1" "$1" &&
           grep -q "^Copyright: 2014-2021 Adobe" "$1"' _ "$usr/$datadir/doc/sorvanto/copyright"
check "no font file installed" [ -z "$(find "$root" -iname '*.otf' -o -iname '*.ttf' -o -iname '*.ttc')" ]
check "changelog names this version" \
  bash -c 'gzip -dc "$1" | head -n 1 | grep -qF "sorvanto ($2)"' _ "$usr/$datadir/doc/sorvanto/changelog.gz" "$version"

# Voices, when the build generated them, go beside the installed program.
if [ -d "$built_sound" ] && [ -n "$(ls -A "$built_sound")" ]; then
  check "Sound folder installed beside the program, file for file" \
    diff <(cd "$built_sound" && ls | sort) <(cd "$usr/$appdir/Sound" 2>/dev/null && ls | sort)
  check "no generator bookkeeping in the installed Sound folder" \
    [ -z "$(find "$usr/$appdir/Sound" -mindepth 1 -name '.*' -print -quit)" ]
  check "one recording per phrase" \
    [ "$(find "$usr/$appdir/Sound" -maxdepth 1 -name '[1-9]*.mp3' | wc -l)" -eq "$(grep -c '' "$source/data/phrases.txt")" ]
else
  echo "note: the build has no voices; the Sound folder is not checked"
fi

# --- The launcher on a virtual display, started by name from the PATH in another folder: the program
# must find its voices beside itself, not beside the link. Row 1 plays Sound/1.mp3, which is there;
# row 2 asks for Sound/2.mp3, kept away, so the error box titled "Sorvanto" shows that the keys arrived.
# It plays into run_with_pulse.sh's null sink: without any sound, row 1 would open the box saying so.
sound1=$usr/$appdir/Sound/1.mp3 sound2=$usr/$appdir/Sound/2.mp3
made_sound=
if [ ! -f "$sound1" ]; then
  mkdir -p "$(dirname "$sound1")"
  "$SORVANTO_SOX" -q -n -r 22050 -c 1 "$scratch/tone.wav" synth 0.3 sine 440
  "$SORVANTO_LAME" --quiet "$scratch/tone.wav" "$sound1"
  made_sound=1
fi
if [ -f "$sound2" ]; then mv "$sound2" "$scratch/2.mp3"; fi
error_box() { # prints "box" once the error box shows, "none" if it has not within two seconds
  for _ in $(seq 20); do
    if xdotool search --onlyvisible --name '^Sorvanto$' >/dev/null; then echo box; return; fi
    sleep 0.1
  done
  echo none
}
start_xvfb
cd "$scratch"
env -u QT_QPA_PLATFORM PATH="$usr/$bindir:$PATH" sorvanto >"$scratch/run.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sorvanto1' | head -n 1) || true
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.3
xdotool key --delay 80 Tab Tab Tab Down # Exit has the focus; three steps on is the list
first=$(error_box)
xdotool key Down
second=$(error_box)
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
app=
stop_xvfb
check "launcher plays Sound/1.mp3 from beside the program" [ "$first" = none ]
check "a missing Sound/2.mp3 is reported" [ "$second" = box ]
if [ -f "$scratch/2.mp3" ]; then mv "$scratch/2.mp3" "$sound2"; fi
if [ -n "$made_sound" ]; then rm "$sound1"; rmdir --ignore-fail-on-non-empty "$(dirname "$sound1")"; fi

# --- The Debian package ---
("$CPACK" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/deb" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$scratch/deb/sorvanto_${version}_$(dpkg --print-architecture).deb
check "cpack wrote $(basename "$deb")" [ -f "$deb" ]
dpkg-deb --info "$deb" >"$scratch/info.txt"
field() { dpkg-deb -f "$deb" "$1"; }
check "package name" [ "$(field Package)" = sorvanto ]
check "package version $version" [ "$(field Version)" = "$version" ]
check "section education" [ "$(field Section)" = education ]
check "maintainer from the settings" [ "$(field Maintainer)" = "$SORVANTO_MAINTAINER" ]
check "home page from the settings" [ "$(field Homepage)" = "$SORVANTO_HOMEPAGE" ]
check "description with a long part" [ "$(field Description | wc -l)" -ge 2 ]
depends=$(field Depends)
for p in libqt6widgets6 libmpg123-0 libpulse0 qt6-qpa-plugins; do
  check "depends on $p" grep -Eq "(^|, )$p( \(|,|$)" <<<"$depends"
done
check "depends on no font package" bash -c '! grep -q "fonts-" <<<"$1"' _ "$depends"
# Sound goes through libpulse alone; Qt Multimedia would only be loaded at every start for nothing.
check "depends on no Qt Multimedia" bash -c '! grep -q "libqt6multimedia" <<<"$1"' _ "$depends"
# Every dependency is a real package of this system: a misspelt name would make the package uninstallable.
for p in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | sort -u); do
  check "dependency $p is an installed Debian package" \
    bash -c 'dpkg-query -W -f="\${Status}" "$1" 2>/dev/null | grep -q "ok installed"' _ "$p"
done

dpkg-deb --contents "$deb" >"$scratch/contents.txt"
# The package carries exactly the installed tree, owned by root.
check "package holds exactly the installed files" \
  diff <(awk '$1 !~ /^d/ {print $6}' "$scratch/contents.txt" | sed 's|^\./|/|' | sort) \
       <(cd "$root" && find . -mindepth 1 ! -type d | sed 's|^\./|/|' | sort)
check "every entry owned by root/root" [ "$(awk '$2 != "root/root"' "$scratch/contents.txt" | wc -l)" -eq 0 ]
check "program executable in the package" \
  grep -Eq "^-rwxr-xr-x root/root .* \./usr/$appdir/sorvanto$" "$scratch/contents.txt"
check "launcher link in the package" \
  grep -Fq "./usr/$bindir/sorvanto -> $(readlink "$launcher")" "$scratch/contents.txt"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
