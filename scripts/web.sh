#!/usr/bin/env bash
# Builds PLOVIX for a web page into build-web/site: index.html with its style
# sheet and scripts, plovix.js and plovix.wasm, with the web app's manifest,
# icons and service worker, to be served as static files (see the README).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$top/scripts/deps.sh" web
# Debian's emscripten runs its tools with the machine's Node.js and finds its
# JavaScript modules there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The font generator runs on this machine: it comes from a native build, which
# also writes the page's table of keys and holds the program the browser tests
# compare the page with.
cmake -S "$top/web/tests/natif" -B "$top/build-web/natif" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build-web/natif" -j"$jobs" --target plovix_gen_polices plovix_touches_js

(cd "$top" && emcmake cmake --preset web \
  -DPLOVIX_GEN_POLICES="$top/build-web/natif/plovix/src/platform/plovix_gen_polices" >/dev/null)
cmake --build "$top/build-web/wasm" -j"$jobs" --target plovix

site="$top/build-web/site"
mkdir -p "$site"
cp "$top/web/index.html" "$top/web/page.css" "$top/web/depart.js" "$top/web/page.js" "$top/web/echauffe.js" \
  "$top/build-web/natif/plovix/touches.js" "$top/web/plovix.webmanifest" "$top/data/plovix.svg" \
  "$top/build-web/wasm/plovix.js" "$top/build-web/wasm/plovix.wasm" "$site/"
# The icons that platforms installing a web application take, drawn from the
# SVG: 192 and 512 pixels, and one whose drawing keeps within the middle
# circle that a maskable icon's mask may leave (its background fills the rest).
rsvg-convert -w 192 -h 192 "$top/data/plovix.svg" -o "$site/plovix-192.png"
rsvg-convert -w 512 -h 512 "$top/data/plovix.svg" -o "$site/plovix-512.png"
rsvg-convert -w 284 -h 284 --page-width 512 --page-height 512 --left 114 --top 114 -b '#000000' \
  "$top/data/plovix.svg" -o "$site/plovix-masquable.png"
# The service worker's cache is named after the build, so that a new build
# replaces the cached one.
build=$(cd "$site" && cat index.html page.css depart.js page.js echauffe.js touches.js plovix.webmanifest plovix.svg \
  plovix-192.png plovix-512.png plovix-masquable.png plovix.js plovix.wasm "$top/web/sw.js" | sha256sum | cut -c1-16)
sed "s/@BUILD@/$build/" "$top/web/sw.js" >"$site/sw.js"
echo "The page is in $site"
