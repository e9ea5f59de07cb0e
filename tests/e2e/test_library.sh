#!/usr/bin/env bash
# The function library: Import the curve on screen into an entry, Save,
# quit, start again, and Export the entry back onto the screen.
. "$(dirname "$0")/lib.sh"
start_display
start_app
LIB="$WORK/PLX-15.DAT"
BLUE=0000CB

click 315 410; type_text 'T'; key Return           # x(t)=T
click 315 435; type_text 'SIN(T)'; key Return      # y(t)=SIN(T)
park; settle
typed=$(region 131 401 499 444)

click 570 328; click 570 375                        # Parameters, Disk
[ "$(wc -l <"$LIB")" -eq 210 ] || fail "opening the library did not create a file of 210 lines"
echo "ok: the library file is created with 210 lines"
park; settle
expect_at_least 40 "the panel lists the first entry name" 11 11 259 29 $BLUE
empty_entry=$(region 271 179 629 225)

click 85 455                                        # Import
park; settle
expect_at_least 20 "Import shows the x formula in the entry" 271 179 629 197 $YELLOW
expect_at_least 20 "Import shows the y formula in the entry" 271 207 629 225 $YELLOW
imported_entry=$(region 271 179 629 225)
[ "$imported_entry" != "$empty_entry" ] || fail "Import left the entry showing EMPTY"
echo "ok: the entry no longer shows EMPTY"

click 405 455                                       # Save
expect_box info "Save confirms in an information box"
click_ok
[ "$(sed -n 2p "$LIB")" = $'x(t)=T\r' ] || fail "line 2 of the saved file is not x(t)=T"
[ "$(sed -n 3p "$LIB")" = $'y(t)=SIN(T)\r' ] || fail "line 3 of the saved file is not y(t)=SIN(T)"
[ "$(wc -l <"$LIB")" -eq 210 ] && [ "$(grep -c $'\r$' "$LIB")" -eq 210 ] \
  || fail "the saved file is not 210 lines ending in CR LF"
echo "ok: Save writes the entry into the file"

click 560 455                                       # Return
park; settle
expect_pixel 600 55 $BLACK "Return closes the panel onto the parameters panel"
quit_app

start_app
click 570 328; click 570 375                        # Parameters, Disk
park; settle
[ "$(region 271 179 629 225)" = "$imported_entry" ] || fail "after a restart the entry does not show the imported formulas"
echo "ok: after a restart the entry shows the imported formulas"

click 135 76                                        # the third entry, never filled
click 245 455                                       # Export
expect_box error "Export of an empty entry is refused in an error box"
click_ok

click 135 20                                        # the first entry
click 245 455                                       # Export
park; settle
expect_pixel 600 55 $BLACK "Export closes the panel onto the parameters panel"
[ "$(region 131 401 499 444)" = "$typed" ] || fail "the formula fields do not show the exported entry"
echo "ok: the formula fields show x(t)=T and y(t)=SIN(T) again"
click 600 415; wait_idle                            # DRAW
expect_at_least 1 "the exported curve draws: the top of the sine at (291, 193)" 289 191 293 195 $YELLOW

quit_app
