#!/bin/sh
# cmake --install puts the reader, the packer and their manual pages, and
# nothing else, under the prefix; the pages render without a warning and the
# installed packer fills the installed reader.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
listed=$(cd "$prefix" && find . -type f | sort)
expected='./bin/doxview
./bin/doxview-pack
./share/man/man1/doxview-pack.1
./share/man/man1/doxview.1'
if [ "$listed" != "$expected" ]; then
  printf 'installed:\n%s\n' "$listed"
  exit 1
fi
for page in doxview doxview-pack; do
  warnings=$(groff -man -ww -z "$prefix/share/man/man1/$page.1" 2>&1)
  [ -z "$warnings" ] || { printf '%s.1: %s\n' "$page" "$warnings"; exit 1; }
  head -n 1 "$prefix/share/man/man1/$page.1" | grep -q '"doxview [0-9]'
done
[ -x "$prefix/bin/doxview" ] && [ -x "$prefix/bin/doxview-pack" ]
"$prefix/bin/doxview-pack" -o "$prefix/packed" "$prefix/bin/doxview" >/dev/null
cmp "$prefix/packed" "$prefix/bin/doxview"
