#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need.
# As root it runs apt-get itself; otherwise it prints the exact command and fails.
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config g++ clang
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev libxxhash-dev libstb-dev
  libsdl2-dev libsdl2-ttf-dev libgl-dev libgl1-mesa-dri
  fonts-dejavu-core fonts-noto-cjk
  xvfb xauth locales-all
  xdotool imagemagick
)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi
