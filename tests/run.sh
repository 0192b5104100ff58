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
          python3 emscripten chromium firefox-esr python3-websocket poppler-utils debootstrap
          xvfb xdotool clang-format)
need_debian_packages "The tests need" "${packages[@]}"

# Every process the run starts carries this mark in its environment. One
# still running when the run ends is a test that left what it started (a
# multiplexer's server, a shell's job, a browser, a Wine server, a
# spooler): it is named and ended, and the run fails.
export DOXVIEW_TEST_RUN="$$-$(date +%s%N)"
left_running() {
  local proc
  for proc in /proc/[0-9]*; do
    [[ ${proc#/proc/} == "$$" || ${proc#/proc/} == "$BASHPID" ]] && continue
    { tr '\0' '\n' <"$proc/environ"; } 2>/dev/null |
      grep -qx "DOXVIEW_TEST_RUN=$DOXVIEW_TEST_RUN" && echo "${proc#/proc/}"
  done
  return 0
}
end_of_run() {
  local status=$? pids waited
  # A server told to end may take a moment; Wine's waits for its last client.
  for waited in 1 2 3 4 5 6 7 8 9 10; do
    pids=$(left_running)
    [[ -z $pids ]] && break
    sleep 1
  done
  if [[ -n $pids ]]; then
    echo "tests/run.sh: the run left these running:" >&2
    ps -o pid=,args= -p "$(echo $pids | tr ' ' ',')" >&2 || true
    kill -KILL $pids 2>/dev/null || true
    status=1
  fi
  exit "$status"
}
trap end_of_run EXIT

# The first command of the README, on a clean clone in a fresh Debian root.
tests/fresh_root.sh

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
