#!/usr/bin/env bash
# Plays the game: installs what is missing, builds, and opens the game window.
# Without a display it says so and runs the headless autoplay demo instead.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/deps.sh"
bash "$here/scripts/build.sh" "$here/build" >/dev/null
game="$here/build/src/app/qentgame"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "No display found (DISPLAY is not set): running the headless autoplay demo instead."
exec "$game" --headless --autoplay --fixed-dt 0.0166667 --frames 3600 "$@"
