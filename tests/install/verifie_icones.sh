#!/usr/bin/env bash
# The PNG icons of an installed tree, one in each size of the hicolor theme
# that desktops ask for, each a PNG of its size.
# Usage: tests/install/verifie_icones.sh path/to/share icon-name
set -euo pipefail
SHARE=${1:?usage: $0 path/to/share icon-name}
NAME=${2:?usage: $0 path/to/share icon-name}
for size in 16 22 24 32 48 64 128 256; do
  png="$SHARE/icons/hicolor/${size}x${size}/apps/$NAME.png"
  # The IHDR chunk's width and height, big-endian, after the 16 bytes before them.
  [ "$(od -An -tx1 -j16 -N8 "$png" 2>/dev/null | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] \
    || { echo "FAIL: no ${size}x${size} PNG icon $NAME.png" >&2; exit 1; }
done
