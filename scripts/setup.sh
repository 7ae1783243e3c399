#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks for building, running and testing Sorvanto, then
# configures and builds one preset (default: release). Safe to run again: it installs only what is
# missing and rebuilds only what changed.
#   scripts/setup.sh [release|debug]...
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format_version=14 # the one tools/format/format.cmake asks for

packages=(
  # build
  g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libmpg123-dev libpulse-dev
  # slow replay's time-stretch; the search's pinyin, read at build time from the Unicode Han database;
  # the Korean word structure the pronunciation asks about, reduced at build time from hunspell-ko and
  # libhangul's Han word list
  libsonic-dev unicode-data hunspell-ko libhangul-data
  # the search's traditional characters, read at build time from OpenCC's tables
  opencc
  # translations: lupdate/lrelease and their CMake functions, and Qt's own translations to embed
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  # the window's font: cut at build time from Noto Sans CJK SC with fontTools (the program needs neither)
  fonts-noto-cjk python3-fonttools
  # voices
  espeak-ng lame python3
  # tests: Google Test, recordings made with sox, a virtual display (with xrandr for two monitors on it),
  # a private audio server, mpg123 to listen to the voices with another decoder
  googletest libgtest-dev sox xvfb x11-utils x11-xserver-utils xdotool imagemagick fontconfig pulseaudio
  pulseaudio-utils mpg123
  # packaging checks: desktop entry, AppStream, .deb, Windows resource script, the core built for Windows;
  # lintian, run on the .deb by hand (packaging/README.md)
  desktop-file-utils appstream dpkg-dev binutils-mingw-w64-x86-64 mingw-w64-common g++-mingw-w64-x86-64 lintian
  # the Windows build: MinGW-w64's winpthreads compilers, NSIS for the installer, and Wine to run the
  # program, its tests and the installer (packaging/windows/build.sh)
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix nsis wine wine64
  # the side-effects test watches the program with strace
  strace
  # the layout of the C++ sources (format, format-check): this major version, as another one lays out
  # the same file differently
  "clang-format-$clang_format_version"
)

source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
install_missing "${packages[@]}"
if ! "clang-format-$clang_format_version" --version | grep -q "version $clang_format_version\."; then
  echo "setup: clang-format-$clang_format_version is not version $clang_format_version" >&2
  exit 1
fi

presets=("$@")
((${#presets[@]})) || presets=(release)
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
