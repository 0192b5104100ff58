#!/usr/bin/env bash
# Builds the fuzz targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them all side by side, each for the
# given number of seconds (60 unless given), starting from the seeds in
# fuzz/corpus/<target>/. What a run learns stays in the build directory;
# an input that breaks a target is kept there and named, and the script
# fails.
#
#   fuzz/run.sh [seconds-per-target]
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD:-build-fuzz}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDOXVIEW_TESTS=OFF -DDOXVIEW_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzzers

targets=()
for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
mkdir -p "$build/crashes"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/crashes/$target-" "$build/corpus/$target" "fuzz/corpus/$target" \
    >"$build/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${targets[$i]}: $(grep -Eo 'Done [0-9]+ runs' "$build/${targets[$i]}.log" | tail -1)"
  else
    failed=1
    echo "${targets[$i]}: FAILED, see $build/${targets[$i]}.log" >&2
    grep -E 'ERROR|property failed|Test unit written' "$build/${targets[$i]}.log" >&2 || true
  fi
done
exit "$failed"
