#!/usr/bin/env bash
# Installs the Debian packages that PLOVIX needs and that are missing.
# Usage: scripts/deps.sh run|web|test|package|bench   (run: to build and start;
# web: also to build the web page; test: also every test tool, the browser and
# npm included; package: also to build the Debian package and test it; bench:
# the test tools and what the performance figures are measured with)
set -euo pipefail

# librsvg draws the icons that the build installs and builds into the window.
run_packages=(g++ cmake make libsdl2-dev libpng-dev hershey-fonts-data console-setup-linux librsvg2-bin)
# Every tool a test runs, by its own package: Xvfb, xdotool and ImageMagick
# drive and look at the real window, xclip fills its clipboard, X11::Protocol
# (Perl) sends it the close request, openbox gives it a frame (xprop, of
# x11-utils, sees openbox ready and reads the window's icon), librsvg renders
# the icon, man-db and desktop-file-utils and appstream check the installed
# tree, clang-14 builds the fuzzers, clang-format-14 checks the style,
# util-linux's setpriv runs the window as another user and its flock holds the
# library's lock as another program would.
test_packages=(googletest libgtest-dev libbenchmark-dev libmuparser-dev pkgconf
               xvfb xdotool xclip libx11-protocol-perl openbox x11-utils imagemagick librsvg2-bin
               clang-14 libclang-rt-14-dev clang-format-14 desktop-file-utils appstream man-db util-linux)

# The Debian package and its test: the build with its unit tests, lintian,
# hardening-check (devscripts) and objdump (binutils), the validators of the
# desktop entry and the metainfo, and a fresh machine (debootstrap) with a
# clone of the checkout to install it on.
package_packages=(debhelper dpkg-dev googletest libgtest-dev lintian devscripts binutils
                  desktop-file-utils appstream debootstrap git)
web_packages=(emscripten)
# Debian 12's Node.js is 18: web/package.json pins playwright-core 1.61, the last
# release that runs on it.
browser_test_packages=(chromium nodejs)
# The window probe's X libraries (XTest, shared memory, DAMAGE), the whole-process
# timer, gnuplot to compare with, and the profilers of docs/performance.md
# (perf for where the time goes, callgrind for the instructions a sample).
bench_packages=(libx11-dev libxext-dev libxtst-dev libxdamage-dev hyperfine gnuplot-nox linux-perf valgrind)

# The Xbyak assembler compiles each formula to the processor's instructions;
# it exists for x86-64 only, and elsewhere the engine walks the formula.
if [ "$(dpkg --print-architecture)" = amd64 ]; then
  run_packages+=(libxbyak-dev)
  package_packages+=(libxbyak-dev)
fi

packages=("${run_packages[@]}")
case "${1:-run}" in
  web) packages+=("${web_packages[@]}") ;;
  test) packages+=("${test_packages[@]}" "${web_packages[@]}" "${browser_test_packages[@]}") ;;
  package) packages+=("${package_packages[@]}") ;;
  bench) packages+=("${test_packages[@]}" "${web_packages[@]}" "${browser_test_packages[@]}" "${bench_packages[@]}") ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# The browser tests install their npm packages with the npm that comes with
# the machine's Node.js, or else with Debian's.
if [[ "${1:-run}" =~ ^(test|bench)$ ]] && ! command -v npm >/dev/null; then
  missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
