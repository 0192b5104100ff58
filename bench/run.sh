#!/usr/bin/env bash
# Builds doxview with the benchmark's document in build-bench and runs it
# and less side by side on that document; prints the table.
#
#   bench/run.sh [runs]
set -euo pipefail
runs=${1:-5}
cd "$(dirname "$0")/.."
build=${BENCH_BUILD:-build-bench}
document=bench/weather_station.txt

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOXVIEW_TESTS=ON -DDOXVIEW_BENCH=ON \
  -DDOXVIEW_DOCUMENT="$PWD/$document" >/dev/null
cmake --build "$build" -j "$(nproc)" --target doxview doxview-bench >/dev/null
"$build/bench/doxview-bench" "$build/doxview" /usr/bin/less "$document" "$runs"
