#!/usr/bin/env bash
# The options that need no window: --help and --version print and end with
# status 0, a bad command line ends with one line on stderr and status 2, and
# none of them opens a window (there is no display here) or touches the
# library file; --draw reports its faults in the same way.
. "$(dirname "$0")/lib.sh"
LIBRARY=$(realpath "$(dirname "$0")/../shell/data/bibliotheque.dat")
EXAMPLES=$(realpath "$(dirname "$0")/../../data/exemples/PLX-15.DAT")
PAGE=$(realpath "$(dirname "$0")/../../docs/plovix.1")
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

# The batch plotter, one row a case: the arguments after --draw (| between
# them), the status, what stderr says (a part of its one line, or empty), and
# the picture expected in out.* or on stdout: "FORMAT WIDTHxHEIGHT" as
# ImageMagick names it, or "none" when no file may be written.
FORMULA="--x|SIN(3*T)|--y|SIN(2*T)|--t|0:2*PI"
cases=(
  "$FORMULA|-o|out.png;0;;PNG 471x345"
  "$FORMULA|--output=out.bmp|--auto|xy;0;;BMP3 471x345"
  "$FORMULA|-o|out.svg;0;;SVG 471x345"
  "$FORMULA|-o|out.img|--format|svg;0;;SVG 471x345"
  "$FORMULA|-o|out.png|--scale|3;0;;PNG 1413x1035"
  "$FORMULA|-o|out.svg|--scale|8;0;;SVG 3768x2760"
  "$FORMULA|-o|-|--format|png;0;;PNG 471x345"
  "$FORMULA|-o|-;0;;BMP3 471x345"
  "--x|T|--y|T/3+|-o|out.png;0;plovix: warning: y(t)=T/3+: Syntax error !;PNG 471x345"
  "--x|T|--y|U|--z|T*U/10|--style|hidden|--divisions|20|--window|-20:20:-15:15|-o|out.png;0;;PNG 471x345"
  "Torus|--library|$EXAMPLES|--inverted|-o|out.png;0;;PNG 471x345"
  "Torus|--library|$EXAMPLES|--z|SIN(2*U)|--style|wireframe|--u|0:PI|-o|out.bmp;0;;BMP3 471x345"
  "1|--library|$EXAMPLES|--x|COS(T)|--divisions|50|-o|out.png;0;;PNG 471x345"
  "$FORMULA|-o|out.jpg;2;cannot tell the format of 'out.jpg';none"
  "$FORMULA|-o|out.png|--format|gif;2;option '--format' takes bmp, png or svg;none"
  "$FORMULA|-o|out.png|--scale|9;2;option '--scale' takes 1 to 8;none"
  "$FORMULA|-o|--inverted;2;needs a file name, not the option '--inverted';none"
  "$FORMULA|--draw|1;2;option '--draw' is given twice;none"
  "--x|T|--y|SIN(T;2;nothing to draw: y(t)=SIN(T: ')' expected !;none"
  "--x|T;2;nothing to draw: the formula y(t)= is empty;none"
  "$FORMULA|--window|0:1:2;2;needs XMIN:XMAX:YMIN:YMAX;none"
  "$FORMULA|--t|0:PI(|-o|out.png;2;tmax=PI(: ')' expected !;none"
  "$FORMULA|--style|dots;2;takes wireframe, hidden or facets;none"
  "$FORMULA|--auto|z;2;takes x, y or xy;none"
  "1;2;cannot read PLX-15.DAT: No such file or directory;none"
  "1|--library|absent.dat;2;cannot read absent.dat;none"
)
mkdir "$WORK/table" && cd "$WORK/table"
for row in "${cases[@]}"; do
  IFS=';' read -r line status said picture <<<"$row"
  IFS='|' read -ra args <<<"$line"
  rm -f out.* stdout
  set +e
  env -u DISPLAY "$PLOVIX" --draw "${args[@]}" >stdout 2>err </dev/null
  got=$?
  set -e
  [ "$got" -eq "$status" ] || fail "--draw $line: status $got, stderr $(cat err)"
  if [ -z "$said" ]; then [ ! -s err ] || fail "--draw $line said: $(cat err)"
  else
    [ "$(wc -l <err)" -eq 1 ] && grep -q '^plovix: ' err && grep -qF -- "$said" err || fail "--draw $line said: $(cat err)"
  fi
  file=$(ls out.* 2>/dev/null || true)
  [ -s stdout ] && file=stdout
  if [ "$picture" = none ]; then
    [ -z "$file" ] || fail "--draw $line wrote $file"
  else
    # ImageMagick names an SVG by the PNG it renders it to.
    kind=$(identify -format '%m %wx%h' "$file")
    grep -q '<svg ' "$file" && kind="SVG ${kind#* }"
    [ "$kind" = "$picture" ] || fail "--draw $line wrote $kind"
  fi
done
echo "ok: ${#cases[@]} command lines draw the picture asked for, or refuse with one line and write nothing"

# The SVG picture against the BMP one over the curves and surfaces of the
# example library, in each style, plain and inverted: rasterised at its own
# size with crisp edges, at least 99 % of its pixels are the BMP's.
pixels=$((471 * 345)) worst=0
for n in $(seq 15); do
  for inverted in "" --inverted; do
    "$PLOVIX" --draw "$n" --library "$EXAMPLES" $inverted -o e.svg && "$PLOVIX" --draw "$n" --library "$EXAMPLES" $inverted -o e.bmp
    rsvg-convert e.svg -o e.png
    differing=$(compare -metric AE e.bmp e.png null: 2>&1) || true
    [ "$differing" -le $((pixels / 100)) ] || fail "the SVG of example $n $inverted differs from its BMP in $differing pixels"
    [ "$differing" -gt "$worst" ] && worst=$differing
  done
done
echo "ok: the SVG of each of the 15 examples rasterises to its BMP but for at most $worst of its $pixels pixels"

# The manual page's examples, with the example library where this tree holds
# it: each writes its picture.
mkdir "$WORK/examples" && cd "$WORK/examples"
mapfile -t lines < <(MANWIDTH=200 man -l "$PAGE" 2>/dev/null | sed -n '/^EXAMPLES/,/^[A-Z]/s/^ *plovix --draw/plovix --draw/p')
[ "${#lines[@]}" -ge 3 ] || fail "the manual page shows ${#lines[@]} examples of --draw"
for line in "${lines[@]}"; do
  command=${line//\/usr\/share\/plovix\/PLX-15.DAT/$EXAMPLES}
  env -u DISPLAY PLOVIX="$PLOVIX" bash -c "\"\$PLOVIX\" ${command#plovix }" </dev/null || fail "the example '$line' failed"
done
[ "$(ls | wc -l)" -eq "${#lines[@]}" ] || fail "the examples wrote $(ls)"
echo "ok: the ${#lines[@]} examples of the manual page draw their pictures"
