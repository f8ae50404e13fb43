#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them. Inputs that crash a target are moved to
# fuzz/crashes/<target>/, where the replay tests pick them up; the script then fails.
#   scripts/fuzz.sh                 every target for 60 seconds
#   scripts/fuzz.sh manifest 600    one target for ten minutes
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

declare -A sources=(
  [manifest]="engine/assets/BinaryReader.cpp engine/assets/BinaryWriter.cpp engine/Files.cpp
              framework/content/Versions.cpp framework/content/AssetRef.cpp
              framework/content/BundleRef.cpp framework/content/Patch.cpp"
  [bundle]="engine/assets/BinaryReader.cpp engine/assets/BinaryWriter.cpp
            engine/assets/AssetBundleFormat.cpp"
  [prefs]="framework/data/FileBasedPrefsSaveFileModel.cpp framework/core/UtilityNumber.cpp
           framework/core/UtilityUtf16.cpp"
)
targets=(manifest bundle prefs)
if [ $# -ge 1 ]; then
  if [ -z "${sources[$1]+x}" ]; then
    echo "fuzz.sh: no target '$1' (targets: ${targets[*]})" >&2
    exit 2
  fi
  targets=("$1")
fi
seconds="${2:-60}"

out=build/fuzz
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -I. -Wall -Wextra
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)

status=0
for t in "${targets[@]}"; do
  echo "== $t: building"
  # shellcheck disable=SC2086
  clang++ "${flags[@]}" "fuzz/${t}_fuzz.cpp" ${sources[$t]} -o "$out/${t}_fuzz"
  mkdir -p "$out/corpus/$t" "$out/artifacts/$t"
  echo "== $t: fuzzing for ${seconds}s"
  # New inputs go to the first folder (the build's), the seeds stay as they are. No input is
  # longer than 64 KiB, so no reader has a reason to ask for 64 MiB at once.
  "$out/${t}_fuzz" "$out/corpus/$t" "fuzz/corpus/$t" \
    -max_total_time="$seconds" -max_len=65536 -malloc_limit_mb=64 -rss_limit_mb=2048 \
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
