#!/usr/bin/env bash
# Formats the C++ sources of the tree with clang-format-14 and .clang-format;
# with --check, changes nothing and fails naming the files that differ.
# Usage: scripts/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format-14 >/dev/null || { echo "clang-format-14 is missing: scripts/deps.sh test installs it" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" != --check ]; then
  exec clang-format-14 -i "${files[@]}"
fi
bad=()
for f in "${files[@]}"; do
  clang-format-14 --dry-run --Werror "$f" 2>/dev/null || bad+=("$f")
done
[ ${#bad[@]} -eq 0 ] || { printf 'Not formatted (scripts/format.sh formats them):\n'; printf '  %s\n' "${bad[@]}"; exit 1; }
