#!/usr/bin/env bash
# CPU use of the headless game while idle: runs `blokora --headless` for 300 frames (10 s at the
# game's 30 frames per second) and reports user + system time over wall time.
set -euo pipefail
bin="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
TIMEFORMAT="%U %S %R"
read -r user sys wall < <( { time "$bin" --headless --frames 300 --data-dir "$data" >/dev/null 2>&1; } 2>&1 | tail -n 1)
awk -v u="$user" -v s="$sys" -v w="$wall" \
  'BEGIN { printf "blokora --headless idle: %.3f s CPU over %.2f s wall = %.2f %% of one core\n", u + s, w, 100 * (u + s) / w }'
