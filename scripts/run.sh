#!/usr/bin/env bash
# Sets up, builds in Release and runs the game. With a display it opens a window; without one it
# runs headless for a few seconds. Extra arguments go to the game (see `blokora --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBLOKORA_TESTS=OFF >/dev/null
cmake --build "$build" --target blokora blokora-devserver

# The devserver on a free loopback port; the game talks to it, and it stops with this script.
data="${XDG_DATA_HOME:-$HOME/.local/share}/blokora-devserver"
mkdir -p "$data"
coproc devserver { exec "$build/tools/devserver/blokora-devserver" --port 0 --data-dir "$data" \
  --content "$build/generated-content"; }
devserver_pid=$devserver_PID
trap 'kill -TERM "$devserver_pid" 2>/dev/null; wait "$devserver_pid" 2>/dev/null || true' EXIT
read -r port <&"${devserver[0]}"
export BLOKORA_GAME_SERVER="http://127.0.0.1:$port/lumafox"
export BLOKORA_CORVEL_SERVER="http://127.0.0.1:$port"
export BLOKORA_CONTENT_SERVER="http://127.0.0.1:$port/content/"
export BLOKORA_WEB_ORIGIN="http://127.0.0.1:$port"
echo "run.sh: devserver on 127.0.0.1:$port"

args=("$@")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " ${args[*]:-} " != *" --headless "* ]]; then
  echo "run.sh: no display; running headless for 5 seconds"
  args=(--headless --frames 150 "${args[@]}")
fi
"$build/app/blokora" "${args[@]}"
