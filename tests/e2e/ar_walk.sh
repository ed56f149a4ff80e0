#!/usr/bin/env bash
# The AR view walked as a player walks it, in a real window under a virtual display, with real mouse
# clicks and key presses (xdotool) going through the game's desktop backend: the AR view comes on,
# a click places the board on the desk, the mode button and OK put it on the picture, the device
# looks away from the picture and back, looks away again, and the mode button and OK place the board
# on the bare desk there. Each step is captured (<build>/ar-walk) and the captures are checked: the
# AR controls show in every step, and the board is whole in the last one.
# Usage: ar_walk.sh <build dir> <source dir>
set -euo pipefail
build=$(cd "$1" && pwd)
game="$build/src/app/qentgame"
checker="$build/tests/test_desktop"
out="$build/ar-walk"
[ -x "$game" ] || { echo "ar_walk: $game is not built"; exit 1; }
[ -x "$checker" ] || { echo "ar_walk: $checker is not built (no desktop backend?)"; exit 1; }
. "$(dirname "$0")/lib/window.sh"
need_tools xvfb-run xdotool import convert
in_virtual_display "$@"

data=$(mktemp -d)
rm -rf "$out"
mkdir -p "$out"
"$game" --data-dir "$data" --window-size 540x960 --ar surface >"$out/run.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT
fail() { echo "ar_walk: $*"; cat "$out/run.log"; exit 1; }

win=$(game_window)
[ -n "$win" ] || fail "the game window did not open"

# Window points of the AR buttons (the canvas is 1024 units wide, the bar stands 120 above the bottom).
middle="270 480"
mode="125 897"
ok="270 897"

click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
hold() { xdotool keydown --window "$win" "$1"; sleep "$2"; xdotool keyup --window "$win" "$1"; }
shot() { import -window "$win" "$out/$1.png"; }
# The AR controls are up when the OK button shows its green (a panel over the view hides them).
controls_up() {
    shot probe
    local rgb
    rgb=$(convert "$out/probe.png" -crop 60x30+240+882 -resize '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)]' info:)
    set -- $rgb
    [ "$2" -gt 130 ] && [ "$1" -lt 110 ]
}
wait_controls() {
    for _ in $(seq 1 60); do
        controls_up && return 0
        sleep 0.5
    done
    fail "the AR controls never came up ($1)"
}
# A new round shows the level's card over the view; a tap takes it away.
after_placement() {
    sleep 2
    controls_up || click $middle
    wait_controls "$1"
    sleep 0.5
}

wait_controls "entering the AR view"
sleep 1.5  # the help panel fades in
shot 1_search
click $middle
after_placement "the desk placement"
shot 2_desk
click $mode
sleep 0.7
click $ok
after_placement "the picture placement"
shot 3_picture
hold w 2.5
sleep 0.7
shot 4_away
hold s 2.5
sleep 0.7
shot 5_found
hold w 2.5
sleep 0.7
click $mode
sleep 0.7
click $ok
after_placement "the second desk placement"
shot 6_desk_again
rm -f "$out/probe.png"
kill -0 "$pid" 2>/dev/null || fail "the game ended during the walk"

QENT_AR_WALK_DIR="$out" "$checker" --gtest_filter='ARWalk.*'
echo "ar_walk: ok ($out)"
