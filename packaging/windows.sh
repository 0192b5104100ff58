#!/usr/bin/env bash
# Cross-builds the reader for 64-bit Windows into
# dist/doxview-windows-x86_64.exe: one static, stripped executable with the
# built-in document and pictures, importing only the system's own DLLs. The
# build-time tools are built for this machine on the way. As root it
# installs the compiler from Debian's packages, otherwise it prints the
# apt-get install line.
#
#   packaging/windows.sh [CMake options, as -DDOXVIEW_DOCUMENT=book.txt]
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/debian_packages.sh

need_debian_packages "The Windows release needs" g++-mingw-w64-x86-64-posix
dir=build-release-windows
# Configured afresh, so that options given to an earlier run do not stay.
cmake --fresh -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/packaging/x86_64-w64-mingw32.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS=-s "$@"
cmake --build "$dir" -j "$(nproc)" --target doxview
mkdir -p dist
cp "$dir/doxview.exe" dist/doxview-windows-x86_64.exe
