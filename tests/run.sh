#!/usr/bin/env bash
# Builds doxview twice, plainly and under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test on both builds; the plain
# build's real-terminal runs also start the release files, built first.
set -euo pipefail
cd "$(dirname "$0")/.."

source packaging/debian_packages.sh

# Debian packages the tests need beyond the compiler and CMake, the release
# files' builds among them (packaging/release.sh).
packages=(libgtest-dev libgmock-dev libncurses-dev libvterm-dev cups-daemon cups-client less clang
          libclang-rt-14-dev valgrind file g++-aarch64-linux-gnu
          qemu-user-static groff-base g++-mingw-w64-x86-64-posix wine wine64 ncurses-base
          ncurses-term screen tmux zlib1g-dev zlib1g-dev:arm64 libz-mingw-w64-dev unicode-data
          python3 emscripten chromium firefox-esr python3-websocket poppler-utils)
need_debian_packages "The tests need" "${packages[@]}"

jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

packaging/release.sh
# The plain build also runs the Windows release files under Wine.
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOXVIEW_TESTS=ON -DDOXVIEW_RELEASE_DIR="$PWD/dist" \
  -DDOXVIEW_WINDOWS_TESTS=ON -DDOXVIEW_WINDOWS_READER="$PWD/dist/doxview-windows-x86_64.exe" \
  -DDOXVIEW_WINDOWS_PACK_TOOL="$PWD/dist/doxview-pack-windows-x86_64.exe" \
  -DDOXVIEW_WEB_PAGE="$PWD/dist/doxview.html"
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DDOXVIEW_SANITIZE=ON -DDOXVIEW_TESTS=ON
fuzz/run.sh 60  # every parser of outside input under libFuzzer, a minute each, side by side
