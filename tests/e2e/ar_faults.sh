#!/usr/bin/env bash
# --ar-fault from the command line. Each of the four initialisation codes, in a real window under a
# virtual display: the error screen comes up with the code's name and message (captured to
# <build>/ar-faults and checked), its log line is printed as an error without --verbose, and a click
# on its Close button ends the game with status 0. Then one refusal: a device without surface
# support, where the bot, asked for the desk, places the board on the picture and wins.
# Usage: ar_faults.sh <build dir> <source dir>
set -euo pipefail
build=$(cd "$1" && pwd)
game="$build/src/app/qentgame"
checker="$build/tests/test_desktop"
out="$build/ar-faults"
[ -x "$game" ] || { echo "ar_faults: $game is not built"; exit 1; }
[ -x "$checker" ] || { echo "ar_faults: $checker is not built (no desktop backend?)"; exit 1; }
. "$(dirname "$0")/lib/window.sh"
need_tools xvfb-run xdotool import
in_virtual_display "$@"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
rm -rf "$out"
mkdir -p "$out"
fail() { echo "ar_faults: $*"; exit 1; }

# fault|code|name shown in red|a line of the message
cases=(
    "init-error|-1|INIT ERROR|Failed to initialize the AR tracking."
    "device-not-supported|-2|INIT DEVICE NOT SUPPORTED|Failed to initialize the AR tracking because this device is not supported."
    "no-camera-access|-3|INIT NO CAMERA ACCESS|User denied Camera access to this app."
    "external-device|-10|INIT EXTERNAL DEVICE NOT DETECTED|this device is not docked with the required external hardware."
)
for c in "${cases[@]}"; do
    IFS='|' read -r fault code name line <<<"$c"
    log="$out/$fault.log"
    "$game" --data-dir "$data/$fault" --window-size 540x960 --ar surface --ar-fault "$fault" >"$log" 2>&1 &
    pid=$!
    win=$(game_window)
    [ -n "$win" ] || { kill "$pid"; fail "$fault: the game window did not open"; }
    for _ in $(seq 1 100); do
        grep -q "error: AR initialization failed with code $code" "$log" && break
        sleep 0.2
    done
    sleep 1  # the frame with the pop-up has been drawn
    import -window "$win" "$out/$fault.png"
    grep -qx "error: AR initialization failed with code $code" "$log" || { kill "$pid"; cat "$log"; fail "$fault: no error line"; }
    grep -qx "$name" "$log" || { kill "$pid"; cat "$log"; fail "$fault: the log does not name $name"; }
    grep -qF "$line" "$log" || { kill "$pid"; cat "$log"; fail "$fault: the log has not the message"; }
    if grep -q "<color" "$log"; then kill "$pid"; fail "$fault: colour tags in the log line"; fi
    # Close: the band across the bottom eighth of the window.
    xdotool mousemove --window "$win" 270 900 click 1
    rc=0
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 "$pid" 2>/dev/null; then kill "$pid"; fail "$fault: Close did not end the game"; fi
    wait "$pid" || rc=$?
    [ "$rc" -eq 0 ] || { cat "$log"; fail "$fault: the game ended with status $rc after Close"; }
    echo "ar_faults: $fault shows $name, logs it as an error and closes with status 0"
done
QENT_AR_ERROR_DIR="$out" "$checker" --gtest_filter='ARInitErrorScreen.*'

# A refusal: no surface tracker. The desk placement asked for is not there; the picture is.
log="$out/no-surfaces.log"
"$game" --headless --autoplay --fixed-dt 0.0166667 --frames 6000 --data-dir "$data/no-surfaces" \
    --ar surface --ar-fault no-surfaces --verbose >"$log" 2>&1 || { tail -20 "$log"; fail "no-surfaces: qentgame failed"; }
grep -q "surface placement is not supported on this device" "$log" || fail "no-surfaces: the refusal is not logged"
grep -qx "armode 0" "$log" || fail "no-surfaces: the board was not placed on the picture"
grep -qx "armode 1" "$log" && fail "no-surfaces: the board was placed on a surface"
grep -q "autoplay: result after 1 won, 0 lost" "$log" || { tail -20 "$log"; fail "no-surfaces: no win"; }
echo "ar_faults: without surfaces the board goes on the picture and the level is won"
echo "ar_faults: ok ($out)"
