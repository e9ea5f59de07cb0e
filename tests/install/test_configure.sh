#!/usr/bin/env bash
# Configuring without a package that the build needs stops at once with the
# Debian package to install, rather than with CMake's generic message or a
# build that fails later on a missing file.
# Usage: tests/install/test_configure.sh path/to/source
set -euo pipefail
SRC=$(realpath "${1:?usage: $0 path/to/source}")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# What is taken away, and the Debian package that the message must name.
cases=(
  "-DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON|libsdl2-dev"
  "-DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON|libpng-dev"
  "-DPLOVIX_HERSHEY=$WORK/none/rowmans.jhf|hershey-fonts-data"
  "-DPLOVIX_CONSOLEFONTS=$WORK/none|console-setup-linux"
)
for c in "${cases[@]}"; do
  option=${c%%|*} package=${c#*|}
  rm -rf "$WORK/build"
  if cmake -S "$SRC" -B "$WORK/build" -DPLOVIX_TESTS=OFF -DPLOVIX_BENCH=OFF "$option" >"$WORK/log" 2>&1; then
    fail "configuring with $option succeeded"
  fi
  # CMake wraps its messages: the words are looked for across lines.
  tr -s ' \n' '  ' <"$WORK/log" | grep -qF "install the Debian package $package (sudo apt-get install $package)" \
    || { cat "$WORK/log"; fail "configuring with $option does not name $package"; }
  echo "ok: with $option, configuring names $package"
done
