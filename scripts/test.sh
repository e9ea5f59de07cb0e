#!/usr/bin/env bash
# Installs what is missing, builds PLOVIX and runs every test: the style
# check, the unit and end-to-end suites, a soak of the real program under
# random input, both suites again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzzers for a bounded time, and the web page
# in a real browser.
# PLOVIX_SOAK_SECONDS (180) and PLOVIX_FUZZ_SECONDS (60) bound the soak and
# each fuzzer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$top/scripts/deps.sh" test

echo "== Style: every C++ source as clang-format-14 writes it"
"$top/scripts/format.sh" --check

echo "== Build and test"
# The build trees are the presets of CMakePresets.json.
cd "$top"
cmake --preset test >/dev/null
cmake --build "$top/build-test" -j"$jobs"
ctest --test-dir "$top/build-test" --output-on-failure -j"$jobs" -LE soak

echo "== Soak, ${PLOVIX_SOAK_SECONDS:-180} s of random clicks and keys"
soak_log="$top/build-test/soak.log"
ctest --test-dir "$top/build-test" -L soak -V >"$soak_log" 2>&1 || { cat "$soak_log"; exit 1; }
grep -E '^[0-9]+: (ok|soak):' "$soak_log"

echo "== The same suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build "$top/build-asan" -j"$jobs"
# The end-to-end scenarios run the sanitized program in its window; the
# desktop libraries that SDL loads keep a few allocations to the end.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$top/tests/e2e/lsan.supp":print_suppressions=0 \
  ctest --test-dir "$top/build-asan" --output-on-failure -j"$jobs" -LE soak

echo "== Fuzzers, ${PLOVIX_FUZZ_SECONDS:-60} s each"
cmake --preset fuzz >/dev/null
cmake --build "$top/build-fuzz" -j"$jobs"
for fuzzer in "$top"/build-fuzz/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus=$(mktemp -d)
  cp -r "$top/fuzz/corpus/${name#fuzz_}/." "$corpus/" 2>/dev/null || true
  # A crashing input lands in build-fuzz, and the whole report is shown.
  "$fuzzer" -max_total_time="${PLOVIX_FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$top/build-fuzz/$name-" "$corpus" >"$top/build-fuzz/$name.log" 2>&1 \
    || { cat "$top/build-fuzz/$name.log"; exit 1; }
  echo "$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$top/build-fuzz/$name.log")"
  rm -rf "$corpus"
done
echo "== The web page in headless chromium"
"$top/scripts/web.sh"
cmake --build "$top/build-web/natif" -j"$jobs" --target plovix_reference
(cd "$top/web" && npm ci --no-audit --no-fund --loglevel=error && node --test tests/)
echo "== All tests passed"
