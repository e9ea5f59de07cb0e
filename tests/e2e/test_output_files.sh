#!/usr/bin/env bash
# The picture of --draw beside the user's own files: a name as long as the
# folder takes is written, and a file of the user's whose name looks like a
# temporary one is never removed, however old.
. "$(dirname "$0")/lib.sh"
LIBRARY=$(realpath "$(dirname "$0")/../shell/data/bibliotheque.dat")
cd "$WORK"
cp "$LIBRARY" PLX-15.DAT

# draw args...: --draw with these arguments and no display; sets STATUS and ERR.
draw() {
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY "$PLOVIX" --draw "$@" >"$WORK/out" 2>"$WORK/err" </dev/null
  STATUS=$?
  set -e
  ERR=$(cat "$WORK/err")
}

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
