#!/usr/bin/env bash
# Builds doxview twice, plainly and under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test on both builds.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian packages the tests need beyond the compiler and CMake.
packages=(libgtest-dev libgmock-dev libncurses-dev libvterm-dev cups-daemon cups-client less clang
          libclang-rt-14-dev valgrind)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "The tests need: sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y --no-install-recommends "${missing[@]}" ||
    { apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"; }
fi

jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOXVIEW_TESTS=ON
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DDOXVIEW_SANITIZE=ON -DDOXVIEW_TESTS=ON
fuzz/run.sh 60  # every parser of outside input under libFuzzer, a minute each, side by side
