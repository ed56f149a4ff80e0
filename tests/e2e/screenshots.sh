#!/usr/bin/env bash
# The game in a real window under a virtual display (software OpenGL): the autoplay bot plays a level
# while PNG captures of the intro, a ball being filled and the result panel go to <build>/screenshots,
# then plays one in the AR view, captured with the board placed on the desk, and a third run
# captures the home screen twice, a second apart; then the captures are checked (size, not
# blank, a known element in its colour and place; the home screen's flyer has moved). The
# checks run only here, on the captures just made.
# Usage: screenshots.sh <build dir> <source dir>
set -euo pipefail
build=$(cd "$1" && pwd)
game="$build/src/app/qentgame"
checker="$build/tests/test_desktop"
out="$build/screenshots"
[ -x "$game" ] || { echo "screenshots: $game is not built"; exit 1; }
[ -x "$checker" ] || { echo "screenshots: $checker is not built (no desktop backend?)"; exit 1; }
command -v xvfb-run >/dev/null || { echo "screenshots: xvfb-run is missing (scripts/deps.sh installs xvfb and xauth)"; exit 1; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
rm -rf "$out"
mkdir -p "$out"
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
display=(xvfb-run -a -s "-screen 0 1280x1024x24")

"${display[@]}" "$game" --data-dir "$data" --autoplay --fixed-dt 0.0166667 --frames 6000 \
    --screenshot-at "20:$out/intro.png" \
    --screenshot-on "PlayStream+20:$out/fill.png" \
    --screenshot-on "ResultBanner+60:$out/result.png" 2>&1 | tee "$out/run.log"
# The AR view: the bot places the board on the simulated desk, then the board and the camera's picture
# of the desk are captured.
"${display[@]}" "$game" --data-dir "$data/ar" --autoplay --ar surface --fixed-dt 0.0166667 --frames 6000 \
    --screenshot-on "PlacedIndicator+30:$out/ar.png" 2>&1 | tee "$out/run-ar.log"
# The home screen twice, a second apart: the wandering flyer over the board must have moved. The flyer's
# headings are random, and one drawn mostly toward the camera barely moves it on screen, so the run is
# seeded: the same frames every time.
"${display[@]}" "$game" --data-dir "$data/home" --seed 1 --fixed-dt 0.0166667 --frames 420 \
    --screenshot-at "300:$out/home_a.png" --screenshot-at "360:$out/home_b.png" 2>&1 | tee "$out/home.log"
for shot in intro fill result ar home_a home_b; do
    [ -s "$out/$shot.png" ] || { echo "screenshots: $out/$shot.png was not written"; exit 1; }
done
QENT_SCREENSHOT_DIR="$out" "$checker" --gtest_filter='Captures/ScreenshotCheck.*:HomeScreen.*'
echo "screenshots: ok ($out)"
