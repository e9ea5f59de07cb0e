#!/usr/bin/env bash
# Installs what is missing, builds PLOVIX and starts it in the current directory
# (where its library file PLX-15.DAT lives).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" run
(cd "$top" && cmake --preset release >/dev/null)
cmake --build "$top/build" --target plovix -j"$(nproc)"
exec "$top/build/plovix"
