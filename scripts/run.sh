#!/usr/bin/env bash
# Sets up, builds in Release and runs the game. With a display it opens a window; without one it
# runs headless for a few seconds. Extra arguments go to the game (see `blokora --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBLOKORA_TESTS=OFF >/dev/null
cmake --build "$build" --target blokora

args=("$@")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " ${args[*]:-} " != *" --headless "* ]]; then
  echo "run.sh: no display; running headless for 5 seconds"
  args=(--headless --frames 150 "${args[@]}")
fi
exec "$build/app/blokora" "${args[@]}"
