#!/usr/bin/env bash
# Sets up, builds everything with warnings as errors and runs every test in parallel.
#   scripts/test.sh            Debug build with AddressSanitizer and UndefinedBehaviorSanitizer
#   scripts/test.sh --release  optimised Release build, the one players run
# The sanitizer build is of the testers' channel ("test", which opens the debug console), the
# Release build of the players' ("official"); the tests pass on both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

if [ "${1:-}" = "--release" ]; then
  build=build/release-tests
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBLOKORA_TESTS=ON -DBLOKORA_WERROR=ON \
    -DBLOKORA_CHANNEL=official
else
  build=build/sanitize
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBLOKORA_SANITIZE=ON -DBLOKORA_TESTS=ON \
    -DBLOKORA_WERROR=ON -DBLOKORA_CHANNEL=test
fi
cmake --build "$build"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure --timeout 300
