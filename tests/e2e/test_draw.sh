#!/usr/bin/env bash
# plovix --draw writes the very bytes that F1 (F2 with --inverted) writes in
# the window after the same entry is loaded with Export and drawn with DRAW,
# for a curve and for a surface in each drawing style; a .png name gets the
# same picture as a PNG.
. "$(dirname "$0")/lib.sh"
cp "$(dirname "$0")/../shell/data/bibliotheque.dat" "$WORK/PLX-15.DAT"
start_display

# The entries of the test library: a curve, then a surface in wireframe, with
# hidden facets and with shaded facets.
declare -A what=([1]="the curve" [2]="the wireframe surface" [3]="the surface with hidden facets"
                 [4]="the shaded surface")
for n in 1 2 3 4; do
  (cd "$WORK" && "$PLOVIX" --draw "$n" --output draw.bmp && "$PLOVIX" --draw "$n" --inverted --output inverted.bmp \
     && "$PLOVIX" --draw "$n" --output draw.png) || fail "--draw $n failed"

  start_app
  click 570 328; click 570 375                      # Parameters, Disk
  [ "$n" -gt 1 ] && click 135 $(( 20 + 28 * (n - 1) ))   # the entry; the first is selected
  click 245 455                                     # Export
  click 600 415; wait_idle                          # DRAW
  key F1; expect_box info "F1 saves ${what[$n]}"; click_ok
  cmp -s "$WORK/draw.bmp" "$WORK/PLOVIX.BMP" || fail "--draw $n differs from F1's image of ${what[$n]}"
  echo "ok: --draw $n writes F1's bytes of ${what[$n]}"
  key F2; expect_box info "F2 saves ${what[$n]}"; click_ok
  cmp -s "$WORK/inverted.bmp" "$WORK/PLOVIX.BMP" || fail "--draw $n --inverted differs from F2's image"
  echo "ok: --draw $n --inverted writes F2's bytes of ${what[$n]}"
  # Alt-X ends it without the Quit button's release, which this scenario is not about.
  key alt+x
  wait_exit
  [ "$APP_STATUS" -eq 1 ] || fail "Alt-X ended with status $APP_STATUS"
  ! grep -qE 'Sanitizer|runtime error' "$WORK/app.log" || fail "a sanitizer report: $(head -c 600 "$WORK/app.log")"

  differing=$(compare -metric AE "$WORK/draw.bmp" "$WORK/draw.png" null: 2>&1) || true
  [ "$differing" = 0 ] || fail "the PNG of entry $n differs from its BMP in $differing pixels"
  echo "ok: the PNG of entry $n shows the BMP's picture"
done
