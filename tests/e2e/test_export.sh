#!/usr/bin/env bash
# F1 and F2 export the graph area as an 8-bit BMP: F1 in the screen's
# colours, F2 inverted on a white background.
. "$(dirname "$0")/lib.sh"
start_display
start_app
IMAGE="$WORK/PLOVIX.BMP"

# bmp_byte file x y: the colour index stored for screen pixel (x, y); rows run
# bottom-up from screen row 382, columns from screen column 20.
bmp_byte() { od -An -tu1 -j $(( 1078 + (382 - $3) * 472 + $2 - 20 )) -N1 "$1" | tr -d ' '; }
# bmp_count file index: how many pixel bytes hold that colour index.
bmp_count() { od -An -v -tu1 -j 1078 "$1" | tr -s ' ' '\n' | grep -cx "$2" || true; }
# image_colour file x y: RRGGBB that an image reader shows for screen pixel (x, y).
image_colour() {
  convert "$1" -crop "1x1+$(( $2 - 20 ))+$(( $3 - 38 ))" -depth 8 txt:- | tail -n1 \
    | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#' | tr 'a-f' 'A-F'
}

click 315 410; type_text 'T'; key Return           # x(t)=T
click 315 435; type_text 'SIN(T)'; key Return      # y(t)=SIN(T)
click 600 415; wait_idle                            # DRAW
before=$(region 17 37 493 383)

key F1; sleep 0.5
expect_box info "F1 confirms the export"
click_ok
[ -f "$IMAGE" ] || fail "F1 wrote no PLOVIX.BMP"
[ "$(stat -c %s "$IMAGE")" -eq 163918 ] || fail "PLOVIX.BMP has the wrong size"
identify "$IMAGE" | grep -q ' 471x345 ' || fail "identify does not read a 471x345 image"
echo "ok: F1 writes a 471 x 345 BMP of 163918 bytes"
cp "$IMAGE" "$WORK/plain.bmp"
[ "$(bmp_byte "$WORK/plain.bmp" 100 100)" -eq 0 ] || fail "F1 background is not colour 0"
[ "$(bmp_byte "$WORK/plain.bmp" 255 300)" -eq 15 ] || fail "F1 axis is not colour 15"
[ "$(image_colour "$WORK/plain.bmp" 100 100)" = 000000 ] || fail "F1 image background is not black"
yellow=$(bmp_count "$WORK/plain.bmp" 4)
[ "$yellow" -gt 300 ] || fail "the F1 image holds only $yellow curve pixels"
echo "ok: the F1 image shows the black background, the white axis and $yellow curve pixels"
park; settle
[ "$(region 17 37 493 383)" = "$before" ] || fail "the export left a trace on the graph area"
echo "ok: the graph area is as it was before the export"

key F2; sleep 0.5
expect_box info "F2 confirms the export"
click_ok
[ "$(stat -c %s "$IMAGE")" -eq 163918 ] || fail "F2 wrote an image of the wrong size"
[ "$(bmp_byte "$IMAGE" 100 100)" -eq 15 ] || fail "F2 background byte is not 15"
[ "$(bmp_byte "$IMAGE" 255 300)" -eq 5 ] || fail "F2 axis byte is not 5"
[ "$(bmp_count "$IMAGE" 16)" -eq "$yellow" ] || fail "the F2 image does not turn every curve pixel to 16"
[ "$(bmp_count "$IMAGE" 15)" -eq "$(bmp_count "$WORK/plain.bmp" 0)" ] \
  || fail "the F2 image does not turn every black pixel to 15"
echo "ok: F2 stores 15 for the background, 5 for the axes, 16 for the curve"
[ "$(image_colour "$IMAGE" 100 100)" = FFFFFF ] || fail "F2 image background is not white"
[ "$(image_colour "$IMAGE" 255 300)" = 171717 ] || fail "F2 image axis is not dark grey"
echo "ok: an image reader shows the F2 image on white with dark grey axes"

quit_app
