#!/usr/bin/env bash
# Installs the Debian packages that PLOVIX needs and that are missing.
# Usage: scripts/deps.sh run|test   (run: to build and start; test: also every test tool)
set -euo pipefail

run_packages=(g++ cmake make libsdl2-dev hershey-fonts-data console-setup-linux)
test_packages=(googletest libgtest-dev libbenchmark-dev libmuparser-dev xvfb xdotool imagemagick
               clang-14 libclang-rt-14-dev desktop-file-utils man-db)

packages=("${run_packages[@]}")
if [ "${1:-run}" = test ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
