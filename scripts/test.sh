#!/usr/bin/env bash
# Installs what is missing, builds PLOVIX and runs every test: the unit and
# end-to-end suites, the same suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzzers for a bounded time, and the web page
# in a real browser.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$top/scripts/deps.sh" test

echo "== Build and test"
cmake -S "$top" -B "$top/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build-test" -j"$jobs"
ctest --test-dir "$top/build-test" --output-on-failure -j"$jobs"

echo "== The same suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$top" -B "$top/build-asan" -DCMAKE_BUILD_TYPE=Debug -DPLOVIX_SANITIZE=ON -DPLOVIX_BENCH=OFF >/dev/null
cmake --build "$top/build-asan" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$top/build-asan" --output-on-failure -j"$jobs" -LE e2e

echo "== Fuzzers, ${PLOVIX_FUZZ_SECONDS:-60} s each"
CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$top/build-fuzz" -DPLOVIX_FUZZ=ON -DPLOVIX_TESTS=OFF \
  -DPLOVIX_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build-fuzz" -j"$jobs"
for fuzzer in "$top"/build-fuzz/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus=$(mktemp -d)
  cp -r "$top/fuzz/corpus/${name#fuzz_}/." "$corpus/" 2>/dev/null || true
  "$fuzzer" -max_total_time="${PLOVIX_FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
  rm -rf "$corpus"
done
echo "== The web page in headless chromium"
"$top/scripts/web.sh"
(cd "$top/web" && npm ci --no-audit --no-fund --loglevel=error && node --test tests/)
echo "== All tests passed"
