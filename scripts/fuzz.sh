#!/usr/bin/env bash
# Runs every built fuzz harness for a while on its seed corpus: scripts/fuzz.sh BUILD_DIR [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
secs=${2:-20}
shopt -s nullglob
for h in "$dir"/fuzz/fuzz_*; do
  [ -x "$h" ] || continue
  name=$(basename "$h")
  corpus="$dir/corpus/$name"
  mkdir -p "$corpus"
  [ -d "$here/fuzz/corpus/$name" ] && cp -n "$here/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true
  echo "fuzz $name for ${secs}s"
  "$h" -max_total_time="$secs" -max_len=2048 -print_final_stats=1 -artifact_prefix="$dir/$name-" "$corpus" 2>"$dir/$name.log" \
    || { tail -50 "$dir/$name.log"; echo "fuzz $name found a problem"; exit 1; }
  grep -E 'stat::number_of_executed_units' "$dir/$name.log" || true
done
