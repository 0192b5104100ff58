#!/usr/bin/env bash
# Writes the benchmark's large document to $1: our own texts (the handbook,
# the changelog and the built-in manual) over and over, cut at a line end
# within 1 MiB, with one line 100 from the end holding the word "quokka",
# which stands nowhere else.
set -euo pipefail
cd "$(dirname "$0")/.."
texts=(bench/weather_station.txt bench/station_changes.txt data/manual.txt)
for _ in $(seq 40); do cat "${texts[@]}"; done |
  LC_ALL=C awk -v limit=$((1048576 - 100)) '
    full || total + length($0) + 1 > limit { full = 1; next }
    { line[++n] = $0; total += length($0) + 1 }
    END {
      line[n - 100] = "Station note: the quokka mast was taken down."
      for (i = 1; i <= n; i++) print line[i]
    }' >"$1"
