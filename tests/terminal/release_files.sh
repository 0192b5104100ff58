#!/bin/sh
# The release files in the directory given: SHA256SUMS holds every other
# file there and its sum, and each reader is a fully static executable
# with its symbols stripped.
cd "$1" || exit 1
sha256sum --check --strict SHA256SUMS || exit 1
listed=$(sed 's/^[0-9a-f]\{64\}  //' SHA256SUMS | sort)
present=$(ls | grep -vx SHA256SUMS | sort)
[ "$listed" = "$present" ] || { echo "SHA256SUMS lists: $listed; dist/ holds: $present"; exit 1; }
for page in doxview.1 doxview-pack.1; do
  echo "$listed" | grep -qx "$page" || { echo "dist/ lacks the manual page $page"; exit 1; }
done
for reader in doxview-linux-x86_64 doxview-linux-arm64; do
  described=$(file -b "$reader")
  echo "$reader: $described"
  case $described in
    *"statically linked"*", stripped"*) ;;
    *) exit 1 ;;
  esac
done
exec "$(dirname "$0")/fully_static.sh" doxview-linux-x86_64 doxview-linux-arm64
