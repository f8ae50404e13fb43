#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (with AddressSanitizer and
# UndefinedBehaviorSanitizer, the libraries instrumented for coverage) and runs them. Inputs that
# crash a target are moved to fuzz/crashes/<target>/, where the replay tests pick them up; the
# script then fails.
#   scripts/fuzz.sh                 every target for 60 seconds
#   scripts/fuzz.sh manifest 600    one target for ten minutes
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

all=(manifest bundle prefs playerprefs table template image answer)
targets=("${all[@]}")
if [ $# -ge 1 ]; then
  if [[ ! " ${all[*]} " =~ " $1 " ]]; then
    echo "fuzz.sh: no target '$1' (targets: ${all[*]})" >&2
    exit 2
  fi
  targets=("$1")
fi
seconds="${2:-60}"

out=build/fuzz
mkdir -p "$out"
cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DBLOKORA_FUZZ=ON -DBLOKORA_TESTS=OFF >/dev/null

status=0
for t in "${targets[@]}"; do
  echo "== $t: building"
  cmake --build "$out/cmake" --target "${t}_fuzz"
  mkdir -p "$out/corpus/$t" "$out/artifacts/$t" "fuzz/corpus/$t"
  echo "== $t: fuzzing for ${seconds}s"
  # New inputs go to the first folder (the build's), the seeds stay as they are. No input is
  # longer than 64 KiB, so no reader has a reason to ask for 64 MiB at once; only a picture may
  # unpack to that much (4096x4096 pixels).
  limit=64
  [ "$t" = image ] && limit=160
  "$out/cmake/fuzz/${t}_fuzz" "$out/corpus/$t" "fuzz/corpus/$t" \
    -max_total_time="$seconds" -max_len=65536 -malloc_limit_mb="$limit" -rss_limit_mb=2048 \
    -timeout=10 -artifact_prefix="$out/artifacts/$t/" -print_final_stats=1 || true
  found=("$out/artifacts/$t"/*)
  if [ -e "${found[0]}" ]; then
    mkdir -p "fuzz/crashes/$t"
    mv "$out/artifacts/$t"/* "fuzz/crashes/$t/"
    echo "== $t: crashing inputs moved to fuzz/crashes/$t/" >&2
    status=1
  fi
done
exit $status
