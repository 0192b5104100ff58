#!/usr/bin/env bash
# Cross-builds the reader for 64-bit Windows into
# dist/doxview-windows-x86_64.exe: one static, stripped executable with the
# built-in document and pictures, importing only the system's own DLLs. The
# build-time tools are built for this machine on the way. As root it
# installs the compiler from Debian's packages, otherwise it prints the
# apt-get install line.
set -euo pipefail
cd "$(dirname "$0")/.."

package=g++-mingw-w64-x86-64-posix
if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "The Windows release needs: sudo apt-get install -y --no-install-recommends $package" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y --no-install-recommends "$package" ||
    { apt-get update && apt-get install -y --no-install-recommends "$package"; }
fi

dir=build-release-windows
cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/packaging/x86_64-w64-mingw32.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS=-s
cmake --build "$dir" -j "$(nproc)" --target doxview
mkdir -p dist
cp "$dir/doxview.exe" dist/doxview-windows-x86_64.exe
