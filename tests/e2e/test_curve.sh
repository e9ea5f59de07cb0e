#!/usr/bin/env bash
# Typing a curve and drawing it; a syntax error and its box; F1 exports the picture.
. "$(dirname "$0")/lib.sh"
start_display
start_app

click 315 410; type_text 'T'; key Return           # x(t)=T
click 315 435; type_text 'SIN(T)'; key Return      # y(t)=SIN(T)
click 600 415 1                                    # DRAW
screenshot
# sin(pi/2) = 1 lies at pixel (291, 193) in the default window.
[ "$(count_colour 286 188 296 198 $YELLOW)" -gt 0 ] || fail "no curve pixel near the top of the sine"
[ "$(count_colour 17 37 493 383 $YELLOW)" -gt 300 ] || fail "the sine curve is not drawn"
echo "ok: the sine curve is drawn"
[ "$(count_colour 17 37 493 120 $YELLOW)" -eq 0 ] || fail "curve pixels far above the sine"
echo "ok: nothing drawn above the curve"

key F1 ; sleep 1
screenshot
[ "$(count_colour 141 181 369 239 FFFFFF)" -gt 1000 ] || fail "no message box after F1"
echo "ok: the export shows its message box"
click 255 226                                       # OK
[ -f "$WORK/PLOVIX.BMP" ] || fail "F1 wrote no PLOVIX.BMP"
[ "$(stat -c %s "$WORK/PLOVIX.BMP")" -eq 163918 ] || fail "PLOVIX.BMP has the wrong size"
identify "$WORK/PLOVIX.BMP" | grep -q '471x345' || fail "identify does not read a 471x345 image"
# The image starts at screen column 20 and row 38; its yellow is the palette's (240, 240, 0).
[ "$(convert "$WORK/PLOVIX.BMP" -crop 11x11+266+150 -depth 8 txt:- | grep -ci '#F0F000')" -gt 0 ] \
  || fail "the exported image does not show the top of the sine"
echo "ok: F1 exported the graph area with the curve"

click 315 435; type_text '+'; key Return   # y(t)=SIN(T)+ is a syntax error
screenshot
[ "$(count_colour 141 181 369 239 FFFFFF)" -gt 1000 ] || fail "no error box for SIN(T)+"
[ "$(count_colour 141 181 369 200 CB0000)" -gt 20 ] || fail "the box has no red title"
echo "ok: SIN(T)+ shows the error box"
click 255 226

click 65 415 0.2
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "Quit ended with status $APP_STATUS"
