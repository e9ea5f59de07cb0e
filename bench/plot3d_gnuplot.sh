#!/usr/bin/env bash
# A shaded 80 x 80 saddle z = t*u/10 over -10..10, drawn to a 640 x 480 image
# by our one-drawing program (window fitted, facets, BMP written) and by
# gnuplot (facets sorted far to near with pm3d depthorder, and the hidden-line
# variant with hidden3d, PNG written), each timed as a whole process. Also
# times each program starting and ending with nothing to do, and prints the
# ratios of the whole runs and of the runs less that start-up.
# Usage: plot3d_gnuplot.sh path/to/plot3d_rendu [runs]
set -euo pipefail
rendu=${1:?usage: plot3d_gnuplot.sh path/to/plot3d_rendu [runs]}
runs=${2:-30}
command -v gnuplot >/dev/null || { echo "gnuplot is not installed (Debian: gnuplot-nox)" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

common="set terminal png size 640,480
set parametric
set urange [-10:10]
set vrange [-10:10]
set isosamples 81,81
unset colorbox"
cat >"$dir/pm3d.gp" <<GP
$common
set output '$dir/gnuplot_pm3d.png'
set palette gray
set pm3d depthorder border lc rgb 'black'
splot u, v, u*v/10 with pm3d notitle
GP
cat >"$dir/hidden3d.gp" <<GP
$common
set output '$dir/gnuplot_hidden3d.png'
set hidden3d
splot u, v, u*v/10 with lines notitle
GP

commands=("$rendu $dir/plovix.bmp" "gnuplot $dir/pm3d.gp" "gnuplot $dir/hidden3d.gp" "$rendu --vide" "gnuplot -e exit")

# Wall time in seconds of each command, in order: the median of the runs
# with hyperfine (other work on the machine shows as outliers), else the mean.
if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 3 --runs "$runs" --export-json "$dir/t.json" "${commands[@]}" >&2
  mapfile -t temps < <(python3 -c 'import json,sys
for r in json.load(open(sys.argv[1]))["results"]: print(r["median"])' "$dir/t.json")
else
  echo "hyperfine not found: timing $runs runs of each in a loop" >&2
  temps=()
  for cmd in "${commands[@]}"; do
    $cmd
    start=$(date +%s%N)
    for ((k = 0; k < runs; k++)); do $cmd; done
    end=$(date +%s%N)
    temps+=("$(awk -v d=$((end - start)) -v n="$runs" 'BEGIN { print d / n / 1e9 }')")
  done
fi

for f in plovix.bmp gnuplot_pm3d.png gnuplot_hidden3d.png; do
  [ -s "$dir/$f" ] || { echo "no image from the run that writes $f" >&2; exit 1; }
done
awk -v a="${temps[0]}" -v b="${temps[1]}" -v c="${temps[2]}" -v a0="${temps[3]}" -v g0="${temps[4]}" 'BEGIN {
  printf "                              whole run    ratio     less start-up    ratio\n"
  printf "plot3d_rendu, shaded facets  %8.2f ms             %8.2f ms\n", a * 1000, (a - a0) * 1000
  printf "gnuplot, pm3d depthorder     %8.2f ms   %6.1f    %8.2f ms   %6.1f\n", b * 1000, b / a, (b - g0) * 1000, (b - g0) / (a - a0)
  printf "gnuplot, hidden3d lines      %8.2f ms   %6.1f    %8.2f ms   %6.1f\n", c * 1000, c / a, (c - g0) * 1000, (c - g0) / (a - a0)
  printf "start-up alone: plot3d_rendu --vide %.2f ms, gnuplot -e exit %.2f ms\n", a0 * 1000, g0 * 1000
}'
