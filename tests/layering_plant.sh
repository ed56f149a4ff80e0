#!/usr/bin/env bash
# Plants one include in a copy of the sources and runs tests/layering.sh on the copy: the check must
# reject an include that runs back up against the rooms' order, and accept one that runs down.
# Usage: layering_plant.sh SOURCE_ROOT FOLDER INCLUDE reject|accept
set -u
root=$1 folder=$2 include=$3 want=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/qent-layering-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$root/src" "$work/src"
mkdir -p "$work/src/$folder"
printf '#include "%s"\n' "$include" >"$work/src/$folder/Planted.cpp"
bash "$root/tests/layering.sh" "$work" >"$work/out.txt" 2>&1
status=$?
if [ "$want" = reject ] && [ $status -ne 0 ] && grep -q "Planted.cpp" "$work/out.txt"; then
  echo "rejected $folder -> $include"; exit 0
fi
if [ "$want" = accept ] && [ $status -eq 0 ]; then echo "accepted $folder -> $include"; exit 0; fi
cat "$work/out.txt"
echo "layering_plant: $folder including $include was not ${want}ed"
exit 1
