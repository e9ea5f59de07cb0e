#!/usr/bin/env bash
# The picture of --draw beside the user's own files: a name as long as the
# folder takes is written, and a file of the user's whose name looks like a
# temporary one is never removed, however old. A line that quotes a library
# text or an argument shows the bytes a terminal would act on escaped.
. "$(dirname "$0")/lib.sh"
LIBRARY=$(realpath "$(dirname "$0")/../shell/data/bibliotheque.dat")
cd "$WORK"
cp "$LIBRARY" PLX-15.DAT

# run args...: plovix with these arguments and no display; sets STATUS and ERR.
run() {
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY "$PLOVIX" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null
  STATUS=$?
  set -e
  ERR=$(cat "$WORK/err")
}

# draw args...: --draw with these arguments.
draw() { run --draw "$@"; }

# The names of the folder but the library and the outputs of the runs.
others() { ls -A "$WORK" | grep -vxE 'PLX-15.DAT|out|err' || true; }

for length in 246 250 255; do
  name=$(printf 'a%.0s' $(seq $(( length - 4 )))).bmp
  draw Lissajous --output "$name"
  [ "$STATUS" -eq 0 ] && [ -z "$ERR" ] || fail "--output of $length characters: status $STATUS, '$ERR'"
  [ "$(identify -format '%wx%h' "$name")" = 471x345 ] || fail "--output of $length characters wrote no image"
  [ "$(others)" = "$name" ] || fail "--output of $length characters left: $(others)"
  rm "$name"
done
echo "ok: --output names of 246, 250 and 255 characters are written, nothing left beside them"

printf 'my own notes' >other.bmp.abcdef.tmp
touch -d '1 hour ago' other.bmp.abcdef.tmp
draw Lissajous --output other.bmp
[ "$STATUS" -eq 0 ] || fail "--output other.bmp: status $STATUS, '$ERR'"
[ "$(cat other.bmp.abcdef.tmp 2>/dev/null)" = 'my own notes' ] || fail "the user's other.bmp.abcdef.tmp was removed"
[ "$(others | sort | tr '\n' ' ')" = "other.bmp other.bmp.abcdef.tmp " ] || fail "left: $(others)"
echo "ok: the user's old other.bmp.abcdef.tmp stays beside the new other.bmp"

# Each line quoting a text with the byte 0x9b, which a terminal may take for
# the start of a control sequence, then "31m": a library's formula in the fault
# of --draw, an entry's name, an option and a folder on a bad command line.
CSI=$(printf '\233')
cp PLX-15.DAT "$WORK/library.dat"
sed -i "2s/.*/x(t)=SIN(T)${CSI}31m\r/" PLX-15.DAT
while IFS='|' read -r what expected args; do
  eval "set -- $args"
  run "$@"
  [ "$STATUS" -eq 2 ] || fail "$what: status $STATUS, '$ERR'"
  grep -qF "$expected" "$WORK/err" || fail "$what does not show the byte escaped: $ERR"
  ! LC_ALL=C grep -q "$(printf '[\200-\377]')" "$WORK/err" || fail "$what writes bytes 128 to 255 to the terminal"
  echo "ok: $what is quoted with its byte 0x9b written \\x9b"
done <<CASES
the fault of a formula|x(t)=SIN(T)\x9b31m|--draw 1 --output bad.png
an entry's name|no entry 'Li\x9b31m'|--draw "Li${CSI}31m"
an unknown option|unknown option '--x\x9b31m'|"--x${CSI}31m"
a folder to work in|cannot work in 'no\x9b31m'|--directory "no${CSI}31m" --draw 1
CASES
cp "$WORK/library.dat" PLX-15.DAT
