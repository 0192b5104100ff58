#!/usr/bin/env bash
# For each of the benchmark's documents: builds doxview with that document
# twice in build-bench/, once as measured throughout and once as the release
# file is built (fully static, stripped) for its peak memory, then runs them
# and less side by side on the document and prints the table; then builds
# the web reader in build-bench/web and prints its figures, timed with the
# first document packed into it (bench/web_page.py, headless Chromium and
# Firefox ESR).
#
#   bench/run.sh [runs]
#
# Then the same for the large document (bench/large_document.sh): the start,
# End and a search near its end.
#
# BENCH_DOCUMENTS: the documents, blank-separated (the three of bench/ unless set).
# BENCH_TRACE=<dir>: the bytes of every move, in <dir>/<document>/.
# BENCH_BUILD: where the builds go (build-bench).
#
# bench/README.md says what each figure measures and keeps the tables of a run.
set -euo pipefail
runs=${1:-5}
cd "$(dirname "$0")/.."
build=${BENCH_BUILD:-build-bench}
read -ra documents <<<"${BENCH_DOCUMENTS:-bench/weather_station.txt bench/station_changes.txt bench/river_logger.txt}"
jobs=$(($(nproc) < 4 ? $(nproc) : 4))

for document in "${documents[@]}"; do
  name=$(basename "$document" .txt)
  reader=$build/$name
  release=$build/$name-release
  cmake -S . -B "$reader" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOXVIEW_TESTS=ON -DDOXVIEW_BENCH=ON \
    -DDOXVIEW_DOCUMENT="$PWD/$document" >/dev/null
  cmake --build "$reader" -j "$jobs" --target doxview doxview-bench >/dev/null
  # With the options packaging/release.sh gives.
  cmake -S . -B "$release" -DCMAKE_BUILD_TYPE=Release -DDOXVIEW_STATIC=ON -DDOXVIEW_TESTS=OFF \
    -DCMAKE_EXE_LINKER_FLAGS=-s -DDOXVIEW_DOCUMENT="$PWD/$document" >/dev/null
  cmake --build "$release" -j "$jobs" --target doxview >/dev/null
  # Each document's moves in a directory of their own.
  trace=${BENCH_TRACE:+$BENCH_TRACE/$name}
  [[ -z $trace ]] || mkdir -p "$trace"
  BENCH_TRACE=$trace "$reader/bench/doxview-bench" "$reader/doxview" /usr/bin/less "$document" \
    "$runs" "$release/doxview"
  echo
done

# The large document: 1 MiB of the same texts, built into the reader as a
# publisher's would be, with a start, End and a search near its end.
large=$build/large_manual.txt
bench/large_document.sh "$large"
reader=$build/large
release=$build/large-release
cmake -S . -B "$reader" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOXVIEW_TESTS=ON -DDOXVIEW_BENCH=ON \
  -DDOXVIEW_DOCUMENT="$PWD/$large" >/dev/null
cmake --build "$reader" -j "$jobs" --target doxview doxview-bench-large >/dev/null
cmake -S . -B "$release" -DCMAKE_BUILD_TYPE=Release -DDOXVIEW_STATIC=ON -DDOXVIEW_TESTS=OFF \
  -DCMAKE_EXE_LINKER_FLAGS=-s -DDOXVIEW_DOCUMENT="$PWD/$large" >/dev/null
cmake --build "$release" -j "$jobs" --target doxview >/dev/null
"$reader/bench/doxview-bench-large" "$reader/doxview" /usr/bin/less "$large" quokka "$runs" \
  "$release/doxview"
# The web reader, with the built-in manual for its size and the first
# document for its times, as the terminal reader's above.
web=$build/web
cmake -S . -B "$web" -DCMAKE_TOOLCHAIN_FILE="$PWD/packaging/emscripten.cmake" \
  -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$web" -j "$jobs" --target doxview-page-file >/dev/null
first=$build/$(basename "${documents[0]}" .txt)
cmake --build "$first" -j "$jobs" --target doxview-pack >/dev/null
"$first/doxview-pack" --document "${documents[0]}" -o "$web/measured.html" "$web/doxview.html" >/dev/null
/usr/bin/python3 bench/web_page.py "$web/doxview.html" "$web/measured.html" \
  "$first/doxview-pack" "$runs"
