#!/bin/bash
# The autoplay bot wins world 0 level 1 from a fresh data folder through the real scenes, the
# progress survives the next start, and a second run wins level 2. In the AR view (--ar surface and
# --ar image) it places the board first and wins level 1 the same way, saved the same way; so does a
# run started in any scene (--scene).
# Usage: autoplay.sh BUILD_DIR SOURCE_DIR
set -u
build="$1"
game="$build/src/app/qentgame"
[ -x "$game" ] || { echo "no qentgame in $build"; exit 1; }
data=$(mktemp -d "${TMPDIR:-/tmp}/qent-autoplay-XXXXXX")
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

play() {
    "$game" --headless --autoplay --fixed-dt 0.0166667 --frames 6000 --data-dir "$data" "$@" >"$data/run.log" 2>&1 \
        || { cat "$data/run.log"; fail "qentgame exited with $?"; }
    grep -q "autoplay: result after 1 won, 0 lost" "$data/run.log" || { tail -20 "$data/run.log"; fail "no win"; }
}
pref() { awk -F '\t' -v k="$1" '$1 == k { print $3 }' "$data/prefs.tsv"; }
record() { tr -d '\0' <"$data/BriskLevelData.txt" | cut -c1-50 | cut -d, -f1-3; }

play
[ "$(record)" = "2,2,0" ] || fail "world 0 record after the first win: '$(record)'"
[ "$(pref TotalLevel)" = "1" ] || fail "TotalLevel after the first win: '$(pref TotalLevel)'"
[ "$(pref COINS)" = "2" ] || fail "coins after the first win: '$(pref COINS)'"
[ -n "$(pref LevelDataHash)" ] || fail "no progress digest stored"

# The next start checks the digest; a wiped file would send the bot back to level 1.
play
[ "$(record)" = "3,3,0" ] || fail "world 0 record after the second win: '$(record)'"
[ "$(pref TotalLevel)" = "2" ] || fail "TotalLevel after the second win: '$(pref TotalLevel)'"
[ "$(pref COINS)" = "4" ] || fail "coins after the second win: '$(pref COINS)'"
for mode in surface image; do
    rm -rf "$data" && mkdir -p "$data"
    play --ar "$mode"
    [ "$(record)" = "2,2,0" ] || fail "--ar $mode: world 0 record after the win: '$(record)'"
    [ "$(pref TotalLevel)" = "1" ] || fail "--ar $mode: TotalLevel after the win: '$(pref TotalLevel)'"
    [ "$(pref COINS)" = "2" ] || fail "--ar $mode: coins after the win: '$(pref COINS)'"
done
# A run may start in any scene: the bot moves on to the main scene, wins and the win is saved.
for scene in IntroScene MainScene StickScene LevelScene StoreScene 1-About; do
    rm -rf "$data" && mkdir -p "$data"
    play --scene "$scene"
    grep -q "Could not write" "$data/run.log" && fail "--scene $scene: a save failed: $(grep 'Could not' "$data/run.log")"
    [ "$(record)" = "2,2,0" ] || fail "--scene $scene: world 0 record after the win: '$(record)'"
    [ "$(pref TotalLevel)" = "1" ] || fail "--scene $scene: TotalLevel after the win: '$(pref TotalLevel)'"
done
echo "autoplay: two levels won, progress kept; a level won in the AR view on the desk and on the picture"
echo "autoplay: a level won and saved from a start in every scene"
