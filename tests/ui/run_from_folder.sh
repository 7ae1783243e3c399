#!/usr/bin/env bash
# Runs a copy of a test program from a folder whose name is not UTF-8: the Latin-1 byte \xe9, with a
# space, Chinese, an emoji and decomposed Hangul around it, as users name their folders. The program
# learns that folder's name, byte for byte, from SORVANTO_TEST_FOLDER. The folder is removed however
# the program ends, and its exit code is passed on.
#   run_from_folder.sh <program> [ARGS...]
set -u
scratch=$(mktemp -d "${TMPDIR:-/tmp}/sorvanto-folder.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
program=$1
shift
export SORVANTO_TEST_FOLDER="$scratch/"$'caf\xe9 \xe6\x97\x85\xe8\xa1\x8c \xf0\x9f\x87\xb0\xf0\x9f\x87\xb7 \xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab'
mkdir "$SORVANTO_TEST_FOLDER" && cp "$program" "$SORVANTO_TEST_FOLDER/" || exit 1
"$SORVANTO_TEST_FOLDER/$(basename "$program")" "$@"
