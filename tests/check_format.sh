#!/usr/bin/env bash
# Fails, naming each file, when clang-format with the tree's .clang-format
# would change a C++ file of the tree. Files made by a program say so on
# their first line ("// Made by ...") and are left as their program makes
# them; the planted fault of this check's own test is left out.
# Usage: tests/check_format.sh TREE
set -euo pipefail
tree=$1
cd "$tree"
formatter=$(command -v clang-format) || { echo "check_format: clang-format is not installed" >&2; exit 1; }
unformatted=()
while IFS= read -r -d '' file; do
  head -n 1 "$file" | grep -q '^// Made by' && continue
  "$formatter" --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("${file#./}")
done < <(find . \( -path './build*' -o -path './dist' -o -path './tests/format' -o -path './.git' \) -prune \
              -o \( -name '*.cpp' -o -name '*.h' \) -type f -print0 | sort -z)
if ((${#unformatted[@]})); then
  echo "check_format: clang-format would change these files (run clang-format -i on them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
