#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need. Idempotent: only what is
# missing is installed, and nothing is fetched when everything is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-wqy-microhei
  nlohmann-json3-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev libqrencode-dev
  libimgui-dev libgtest-dev libgmock-dev libbenchmark-dev zbar-tools zlib1g-dev libpixman-1-dev
  xvfb xdotool x11-utils libvorbis-dev
  nginx-light
  libzbar-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
