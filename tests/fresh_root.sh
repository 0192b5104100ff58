#!/usr/bin/env bash
# Runs the README's first command, as a new user would, in a fresh Debian 12
# root that holds only what a plain build needs: a minimal base and the
# packages below. The root is made once and kept on the machine; each run
# takes a clean clone of this tree's commit and fails when the command does.
#
#   tests/fresh_root.sh [root cache directory]
set -euo pipefail
cd "$(dirname "$0")/.."

# What the README's requirements name for a plain build on Debian.
packages=(cmake g++ make zlib1g-dev)
mirror=http://deb.debian.org/debian

if [[ $(id -u) -ne 0 ]]; then
  echo "fresh root: skipped, making and entering a Debian root needs root" >&2
  exit 0
fi
cache=${1:-/var/cache/doxview}
root=$cache/debian12-build-root
wanted="bookworm minbase ${packages[*]}"

# A root is kept only once whole, with the list it was made with.
if [[ ! -f $root/.made-with || $(<"$root/.made-with") != "$wanted" ]]; then
  mkdir -p "$cache"
  rm -rf "$root" "$root.new"
  echo "fresh root: making a Debian 12 root with ${packages[*]} in $root"
  debootstrap --variant=minbase --include="$(IFS=,; echo "${packages[*]}")" bookworm \
    "$root.new" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    { tail -n 30 "$cache/debootstrap.log" >&2; exit 1; }
  rm -rf "$root.new/var/cache/apt/archives/"*.deb
  echo "$wanted" >"$root.new/.made-with"
  mv "$root.new" "$root"
fi

# The clone lives inside the kept root only for the run, owned by a user
# who may write nowhere else.
clone=/home/reader/doxview
rm -rf "$root/home/reader"
trap 'rm -rf "$root/home/reader"' EXIT
mkdir -p "$root/home/reader"
git clone --quiet --no-hardlinks "$PWD" "$root$clone"
chown -R nobody:nogroup "$root/home/reader"

python3 tests/fresh_root_run.py "$root" "$clone" README.md
