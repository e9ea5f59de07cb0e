#!/usr/bin/env bash
# Two builds of one benchmark program side by side, on the machine in the
# same state: ROUNDS rounds, each runs both programs (the older first in odd
# rounds, the newer first in even ones), each program 5 repetitions of the
# benchmarks that FILTER selects, and keeps each one's median CPU time. Prints
# every round, then for each benchmark the median of the rounds of each
# program and their ratio, newer over older. CPU: pin both to that CPU
# (taskset), or "-" for no pinning. OPTIONS, if set, is passed on to each
# run after the script's own (--benchmark_repetitions=3 there overrides the
# 5, --benchmark_min_time=0.05 shortens each repetition). The medians are
# read from the file that --benchmark_out writes, so that programs with a
# console report of their own (bench_eval) are read the same way.
# Usage: [OPTIONS=...] cote_a_cote.sh OLDER NEWER FILTER [ROUNDS] [CPU]
set -euo pipefail
usage="usage: cote_a_cote.sh OLDER NEWER FILTER [ROUNDS] [CPU]"
ancien=${1:?$usage}
nouveau=${2:?$usage}
filtre=${3:?$usage}
tours=${4:-5}
cpu=${5:--}
epingle=()
[ "$cpu" != "-" ] && epingle=(taskset -c "$cpu")

read -r -a options <<<"${OPTIONS:-}"

# medianes PROGRAM: "benchmark milliseconds" for each median of one run.
medianes() {
  local csv
  csv=$(mktemp)
  "${epingle[@]}" "$1" --benchmark_filter="$filtre" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_out="$csv" --benchmark_out_format=csv \
    "${options[@]}" >/dev/null 2>&1
  awk -F, '$1 ~ /_median"?$/ {
      n = $1; gsub(/"/, "", n); sub(/_median$/, "", n)
      u = $5; gsub(/"/, "", u)
      printf "%s %.6f\n", n, $4 / (u == "ns" ? 1e6 : u == "us" ? 1e3 : u == "ms" ? 1 : 1e-3) }' "$csv"
  rm -f "$csv"
}

resultats=$(mktemp)
trap 'rm -f "$resultats"' EXIT
for tour in $(seq "$tours"); do
  ordre=(older newer)
  [ $((tour % 2)) -eq 0 ] && ordre=(newer older)
  for qui in "${ordre[@]}"; do
    programme=$ancien
    [ "$qui" = newer ] && programme=$nouveau
    medianes "$programme" | while read -r nom ms; do
      echo "$qui $nom $ms" >>"$resultats"
      printf 'round %d  %-5s  %-32s %9.3f ms\n' "$tour" "$qui" "$nom" "$ms"
    done
  done
done

echo "medians of $tours rounds, $([ "$cpu" = "-" ] && echo "not pinned" || echo "pinned to CPU $cpu"):"
awk '{ v[$1 " " $2] = v[$1 " " $2] " " $3; noms[$2] = 1 }
  function mediane(liste,   a, n, i, j, t) {
    n = split(liste, a, " ")
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  END {
    for (nom in noms) {
      a = mediane(v["older " nom]); b = mediane(v["newer " nom])
      printf "%-32s older %8.3f ms  newer %8.3f ms  ratio %.2f\n", nom, a, b, b / a
    }
  }' "$resultats" | sort
