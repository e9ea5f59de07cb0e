#!/usr/bin/env bash
# The command line as a batch plotter against gnuplot's png terminal, each a
# whole process from start to the file written, side by side in one
# hyperfine run: the Lissajous curve sin 3t, sin 2t over 0..2 pi fitted to
# the window, and the 80 x 80 torus shaded (plovix facets, gnuplot pm3d
# depthorder), both 471 x 345 PNG images. Prints the medians, the ratios and
# the peak memory (maximum resident set) of each.
# Usage: ligne_gnuplot.sh path/to/plovix [runs] [cpu]   (cpu: pin to that core)
# gnuplot and hyperfine come from Debian: scripts/deps.sh bench installs them.
set -euo pipefail
plovix=$(realpath "${1:?usage: ligne_gnuplot.sh path/to/plovix [runs] [cpu]}")
runs=${2:-30}
pin=()
[ -n "${3:-}" ] && pin=(taskset -c "$3")
for tool in gnuplot hyperfine; do
  command -v $tool >/dev/null || { echo "$tool is not installed (scripts/deps.sh bench installs it)" >&2; exit 1; }
done

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat >"$dir/sine.gp" <<GP
set terminal png size 471,345
set output '$dir/g_sine.png'
set parametric
set trange [0:2*pi]
set samples 500
plot sin(3*t),sin(2*t) notitle
GP
cat >"$dir/torus.gp" <<GP
set terminal png size 471,345
set output '$dir/g_torus.png'
set parametric
set urange [0:2*pi]
set vrange [0:2*pi]
set isosamples 81,81
unset colorbox
set palette gray
set pm3d depthorder border lc rgb 'black'
splot (3+cos(v))*cos(u),(3+cos(v))*sin(u),sin(v) with pm3d notitle
GP
sine="$plovix --draw --x SIN(3*T) --y SIN(2*T) --t 0:2*PI --auto xy -o $dir/p_sine.png"
torus="$plovix --draw --x (3+COS(U))*COS(T) --y (3+COS(U))*SIN(T) --z SIN(U) --t 0:2*PI --u 0:2*PI"
torus+=" --divisions 80 --style facets --auto y -o $dir/p_torus.png"
commands=("$sine" "gnuplot $dir/sine.gp" "$torus" "gnuplot $dir/torus.gp")

# Pinned, hyperfine runs on the core given and its children with it.
"${pin[@]}" hyperfine -N --warmup 3 --runs "$runs" --export-json "$dir/t.json" "${commands[@]}" >&2
mapfile -t t < <(python3 -c 'import json,sys
for r in json.load(open(sys.argv[1]))["results"]: print(r["median"] * 1000)' "$dir/t.json")
for f in p_sine.png g_sine.png p_torus.png g_torus.png; do
  [ -s "$dir/$f" ] || { echo "no image from the run that writes $f" >&2; exit 1; }
done
mem=()
for c in "${commands[@]}"; do mem+=("$(/usr/bin/time -f %M "${pin[@]}" $c 2>&1 >/dev/null | tail -n1)"); done
awk -v a="${t[0]}" -v b="${t[1]}" -v c="${t[2]}" -v d="${t[3]}" \
    -v ma="${mem[0]}" -v mb="${mem[1]}" -v mc="${mem[2]}" -v md="${mem[3]}" 'BEGIN {
  printf "                  plovix      gnuplot    ratio   memory: plovix  gnuplot\n"
  printf "Lissajous curve %8.2f ms %8.2f ms %6.1f   %9d kB %6d kB\n", a, b, b / a, ma, mb
  printf "shaded torus    %8.2f ms %8.2f ms %6.1f   %9d kB %6d kB\n", c, d, d / c, mc, md
}'
