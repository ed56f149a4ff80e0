#!/usr/bin/env bash
# Both programs explain themselves: --help prints every flag and exits 0, and the
# README's lines about the programs name exactly the flags --help lists, with the same value names.
# (That the parser takes every flag --help lists is tests/app/FlagsTest.cpp.)
# Usage: help.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
fail=0
check() { # description, condition...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; fail=1; fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The README's program lines, joined into one line so a flag and its value never split at a wrap.
awk '/^- The room service: /{on=1} /^## Data folder/{on=0} on' "$source/README.md" | tr '\n' ' ' | tr -s ' ' \
  >"$work/readme"
check "the README has the program lines" [ -s "$work/readme" ]
: >"$work/all-flags"
for program in qentgame roomservice; do
  exe="$build/src/app/$program"
  [ -x "$exe" ] || { echo "FAIL: $program not built under $build"; fail=1; continue; }
  "$exe" --help >"$work/$program.help" 2>"$work/$program.err"
  check "$program --help exits 0" [ $? -eq 0 ]
  check "$program --help writes nothing to stderr" [ ! -s "$work/$program.err" ]
  "$exe" -h >"$work/$program.h" 2>&1
  check "$program -h is --help" cmp -s "$work/$program.help" "$work/$program.h"
  # "  --flag VALUE  what it does", the value absent for a switch.
  grep -E '^  --[a-z-]+' "$work/$program.help" | sed -E 's/^  (--[a-z-]+( [^ ]+)?)  .*/\1/; s/ +$//' \
    >"$work/$program.flags"
  check "$program --help lists flags" [ -s "$work/$program.flags" ]
  while read -r flag; do
    name=${flag%% *}
    echo "$name" >>"$work/all-flags"
    [ "$name" = --help ] && continue
    check "README names $program $flag" grep -qF -- "$flag" "$work/readme"
  done <"$work/$program.flags"
done
# And the README names no flag that neither program knows.
for flag in $(grep -oE -- '--[a-z][a-z-]*' "$work/readme" | sort -u); do
  check "README's $flag is a real flag" grep -qxF -- "$flag" "$work/all-flags"
done
exit $fail
