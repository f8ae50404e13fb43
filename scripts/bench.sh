#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all. Arguments go to every benchmark binary
# (for example --benchmark_filter=Event).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBLOKORA_TESTS=OFF -DBLOKORA_BENCH=ON >/dev/null
cmake --build "$build"
status=0
bench/idle_cpu.sh "$build/app/blokora" || status=1
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@" || status=1
done
exit $status
