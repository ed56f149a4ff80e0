#!/bin/bash
# The game killed (SIGKILL) at random moments while the bot plays and wins: after every kill the
# next start finds the progress file and its digest agreeing (nothing is emptied or put aside),
# the reached level never goes back, "TotalLevel" matches it, and the game goes on winning.
# Then a save that cannot be written makes the game say so and exit with an error.
# Usage: savekill.sh BUILD_DIR SOURCE_DIR
set -u
build="$1"
game="$build/src/app/qentgame"
[ -x "$game" ] || { echo "no qentgame in $build"; exit 1; }
data=$(mktemp -d "${TMPDIR:-/tmp}/qent-savekill-XXXXXX")
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

pref() { awk -F '\t' -v k="$1" '$1 == k { print $3 }' "$data/prefs.tsv"; }
reached() { tr -d '\0' <"$data/BriskLevelData.txt" | cut -c1-50 | cut -d, -f2; }
# A start of the game that only wakes the managers (they check the progress file and its digest).
start() { "$game" --headless --frames 5 --data-dir "$data" >"$data/start.log" 2>&1 || fail "a start failed: $(cat "$data/start.log")"; }

start
last=1
RANDOM=4711
for run in $(seq 1 30); do
    "$game" --headless --autoplay --fixed-dt 0.0166667 --frames 6000 --data-dir "$data" >"$data/run.log" 2>&1 &
    pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 300)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    start
    ls "$data" | grep -q damaged && fail "run $run: a start put progress aside: $(ls "$data"; cat "$data/start.log")"
    grep -qi "digest" "$data/start.log" && fail "run $run: the digest did not match: $(cat "$data/start.log")"
    now=$(reached)
    [ -n "$now" ] || now=1
    [ "$now" -ge "$last" ] || fail "run $run: reached level went back from $last to $now"
    total=$(pref TotalLevel)
    [ "${total:-0}" -eq $((now - 1)) ] || fail "run $run: TotalLevel ${total:-0} with reached level $now"
    last=$now
done

# Unharmed, the bot wins the next level.
"$game" --headless --autoplay --fixed-dt 0.0166667 --frames 6000 --data-dir "$data" >"$data/run.log" 2>&1 \
    || { cat "$data/run.log"; fail "the run after the kills exited with $?"; }
[ "$(reached)" -eq $((last + 1)) ] || fail "after the kills the win did not count: $(reached) after $last"
echo "savekill: 30 kills, reached level $last kept, then $(reached)"

# A level file that cannot be replaced (a folder in its place): the run says so and fails.
rm -f "$data/LevelWorld_0.txt"
mkdir -p "$data/LevelWorld_0.txt/blocked"
if "$game" --headless --autoplay --fixed-dt 0.0166667 --frames 6000 --data-dir "$data" >"$data/run.log" 2>&1; then
    cat "$data/run.log"
    fail "a save that failed was reported as success"
fi
grep -q "could not save the game" "$data/run.log" || fail "no message about the failed save: $(tail -5 "$data/run.log")"
echo "savekill: a failed save ends the run with an error"
