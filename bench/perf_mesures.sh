#!/usr/bin/env bash
# Start-up, idle CPU, response and memory of the real program in a window under
# its own Xvfb, measured from outside by perf_sonde (bench/perf_sonde.cpp).
# Usage: bench/perf_mesures.sh <build dir> [runs] [screen] [other plovix]   (a
# Release build of plovix, plovix_sans_repos and perf_sonde; needs xvfb,
# libx11-dev, libxext-dev, libxtst-dev and libxdamage-dev). The screen is
# Xvfb's, 1280x1024x24 unless given: the window opens at the largest whole
# multiple of 640 x 480 that fits it. With another plovix (an older build),
# only the CPU while the pointer moves and the response are taken, for both
# programs one after the other, in three rounds; COMPARE names other measures
# for that comparison, among mouvement, reponse and tore (the shaded torus).
set -euo pipefail

BUILD=$(realpath "${1:?usage: $0 <build dir> [runs] [screen] [other plovix]}")
RUNS=${2:-20}
SCREEN=${3:-1280x1024x24}
AUTRE=${4:+$(realpath "$4")}
SONDE=$BUILD/bench/perf_sonde
for f in "$BUILD/plovix" "$BUILD/bench/plovix_sans_repos" "$SONDE"; do
  [ -x "$f" ] || { echo "missing $f: build it first" >&2; exit 1; }
done

WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# By default the same screen as the end-to-end tests: the window opens at twice the size.
Xvfb -displayfd 3 -screen 0 "$SCREEN" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 100); do
  [ -s "$WORK/display" ] && break
  sleep 0.05
done
[ -s "$WORK/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"

# plovix writes nothing at start-up, but it runs in a folder of its own.
cd "$WORK"
if [ -n "$AUTRE" ]; then
  for tour in 1 2 3; do
    for programme in "$AUTRE" "$BUILD/plovix"; do
      for mesure in ${COMPARE:-mouvement reponse}; do
        case $mesure in
          mouvement) echo "== round $tour, $programme: the pointer moving for 5 s"; "$SONDE" mouvement "$programme" 5 ;;
          reponse) echo "== round $tour, $programme: response"; "$SONDE" reponse "$programme" "$RUNS" ;;
          tore) echo "== round $tour, $programme: the shaded torus, AutoY on"; "$SONDE" tore "$programme" "$RUNS" ;;
          *) echo "unknown measure $mesure" >&2; exit 1 ;;
        esac
      done
    done
  done
  exit 0
fi
echo "== start-up (exec to the first frame with the axes)"
"$SONDE" demarrage "$BUILD/plovix" "$RUNS"
echo "== idle, 10 s with the window open"
"$SONDE" repos "$BUILD/plovix" 10
echo "== idle, the busy-polling copy"
"$SONDE" repos "$BUILD/bench/plovix_sans_repos" 10
echo "== the pointer moving over the window for 5 s, 100 moves a second"
"$SONDE" mouvement "$BUILD/plovix" 5
echo "== response"
"$SONDE" reponse "$BUILD/plovix" "$RUNS"
echo "== memory, and the shaded saddle"
"$SONDE" memoire "$BUILD/plovix" "$RUNS"
echo "== the shaded torus, AutoY on"
"$SONDE" tore "$BUILD/plovix" "$RUNS"
