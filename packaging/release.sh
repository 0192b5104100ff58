#!/usr/bin/env bash
# Builds the release files into dist/: each a fully static, stripped
# executable with the built-in document and pictures, the web reader as one
# HTML file, and SHA256SUMS over all of them. As root it installs the Debian packages the builds need,
# otherwise it prints the apt-get install line.
#
#   packaging/release.sh [CMake options for every build, as -DDOXVIEW_DOCUMENT=book.txt]
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/debian_packages.sh

# One release file a row: its name in dist/, the CMake toolchain file under
# packaging/ without its .cmake ("-": this machine's own compiler), the CMake
# target, the file the target makes in its build directory, and the Debian
# packages the build needs beyond CMake. Rows of one toolchain share a build.
releases=(
  "doxview-linux-x86_64  -                  doxview  doxview  g++ zlib1g-dev"
  "doxview-linux-arm64   aarch64-linux-gnu  doxview  doxview  g++-aarch64-linux-gnu zlib1g-dev:arm64 qemu-user-static"
  "doxview-windows-x86_64.exe  x86_64-w64-mingw32  doxview  doxview.exe  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev"
  "doxview-pack-linux-x86_64  -                  doxview-pack  doxview-pack  g++ zlib1g-dev"
  "doxview-pack-windows-x86_64.exe  x86_64-w64-mingw32  doxview-pack  doxview-pack.exe  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev"
  "doxview.html  emscripten  doxview-page-file  doxview.html  emscripten g++ zlib1g-dev"
)

needed=()
for row in "${releases[@]}"; do
  read -r _ _ _ _ packages <<<"$row"
  read -ra words <<<"$packages"
  needed+=("${words[@]}")
done
need_debian_packages "The release needs" "${needed[@]}"

jobs=$(nproc)
rm -rf dist
mkdir dist
for row in "${releases[@]}"; do
  read -r name toolchain target built _ <<<"$row"
  options=(-DCMAKE_BUILD_TYPE=Release -DDOXVIEW_STATIC=ON -DDOXVIEW_TESTS=OFF -DCMAKE_EXE_LINKER_FLAGS=-s)
  if [[ $toolchain == - ]]; then
    dir=build-release
  elif [[ $toolchain == emscripten ]]; then
    # A page is neither linked statically nor stripped by the linker: its
    # build for size leaves out what a stripped executable leaves out.
    dir=build-release-$toolchain
    options=(-DCMAKE_BUILD_TYPE=MinSizeRel -DDOXVIEW_TESTS=OFF
             "-DCMAKE_TOOLCHAIN_FILE=$PWD/packaging/$toolchain.cmake")
  else
    dir=build-release-$toolchain
    options+=("-DCMAKE_TOOLCHAIN_FILE=$PWD/packaging/$toolchain.cmake")
  fi
  # Configured afresh, so that options given to an earlier run do not stay.
  cmake --fresh -S . -B "$dir" "${options[@]}" "$@"
  cmake --build "$dir" -j "$jobs" --target "$target"
  cp "$dir/$built" "dist/$name"
done
# The manual pages, as the native build makes them with its version.
cp build-release/docs/doxview.1 build-release/docs/doxview-pack.1 dist/
sums=$(cd dist && sha256sum -- *)
echo "$sums" >dist/SHA256SUMS
ls -l dist
