#!/bin/sh
# Each executable named is fully static: no dynamic section and no program
# loader, so it needs no shared library and no C library of some version.
status=0
for executable in "$@"; do
  sections=$(readelf -d "$executable")
  echo "$executable: $sections"
  if ! echo "$sections" | grep -qx 'There is no dynamic section in this file.' ||
    readelf -lW "$executable" | grep -E '^ *(INTERP|DYNAMIC) '; then
    status=1
  fi
done
exit $status
