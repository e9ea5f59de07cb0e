#!/usr/bin/env bash
# The options that need no window: --help and --version print and end with
# status 0, a bad command line ends with one line on stderr and status 2, and
# none of them opens a window (there is no display here) or touches the
# library file; --draw reports its faults in the same way.
. "$(dirname "$0")/lib.sh"
LIBRARY=$(realpath "$(dirname "$0")/../shell/data/bibliotheque.dat")
cd "$WORK"

# run args...: sets OUT, ERR and STATUS, with no display to open a window on.
run() {
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY "$PLOVIX" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null
  STATUS=$?
  set -e
  OUT=$(cat "$WORK/out") ERR=$(cat "$WORK/err")
}

run --help
[ "$STATUS" -eq 0 ] && [ -z "$ERR" ] || fail "--help: status $STATUS, stderr '$ERR'"
grep -q '^Usage: plovix ' <<<"$OUT" && grep -q -- '--draw \[ENTRY\]' <<<"$OUT" || fail "--help printed: $OUT"
echo "ok: --help prints the usage on stdout"

run --version
[ "$STATUS" -eq 0 ] && [ "$(head -n1 <<<"$OUT")" = "PLOVIX 1.5" ] && [ -z "$ERR" ] || fail "--version: status $STATUS, '$OUT' '$ERR'"
echo "ok: --version prints PLOVIX 1.5"

# Each bad line: the argument it names in its one line on stderr.
for line in "--bogus|'--bogus'" "-q|'-q'" "picture.bmp|'picture.bmp'" "--draw 1 --draw 2|'--draw'" \
            "--draw 1 --output|'--output'" "--inverted|'--inverted'"; do
  read -ra args <<<"${line%%|*}"
  run "${args[@]}"
  [ "$STATUS" -eq 2 ] || fail "plovix ${line%%|*} ended with status $STATUS"
  [ -z "$OUT" ] && [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "plovix ${line%%|*} printed '$OUT' '$ERR'"
  grep -qF -- "${line#*|}" <<<"$ERR" && grep -qF "plovix --help" <<<"$ERR" || fail "plovix ${line%%|*} said: $ERR"
done
echo "ok: a bad command line gets one line naming it and pointing to --help, and status 2"

[ "$(ls -A "$WORK" | grep -cvxE 'out|err')" -eq 0 ] || fail "the options left files: $(ls -A "$WORK")"
echo "ok: none of them creates PLX-15.DAT or any other file"

run --draw 1
[ "$STATUS" -eq 2 ] && [ "$ERR" = "plovix: cannot read PLX-15.DAT: No such file or directory" ] \
  || fail "--draw without a library: status $STATUS, '$ERR'"
[ ! -e PLX-15.DAT ] && [ ! -e PLOVIX.BMP ] || fail "--draw without a library made a file"
echo "ok: --draw without a library says so and creates nothing"

cp "$LIBRARY" PLX-15.DAT
before=$(md5sum PLX-15.DAT)
run --draw Lissajous --output curve.png
[ "$STATUS" -eq 0 ] && [ -z "$OUT$ERR" ] || fail "--draw Lissajous: status $STATUS, '$OUT' '$ERR'"
[ "$(identify -format '%m %wx%h' curve.png)" = "PNG 471x345" ] || fail "--draw wrote no 471x345 PNG"
[ "$(md5sum PLX-15.DAT)" = "$before" ] || fail "--draw changed the library"
echo "ok: --draw Lissajous writes a 471 x 345 PNG without a display and leaves the library as it was"
