#!/usr/bin/env bash
# A click aimed at Cancel that lands just after a drawing has ended does not
# quit: a second click on Cancel, which finds the drawing
# already stopped by the first, and a press that began while the drawing ran
# and is released over Quit after its end. Quit quits again half a second
# after the end.
. "$(dirname "$0")/lib.sh"
start_display
start_app

# The slow surface at 80 x 80 facets; the clicks below that must come while
# it is drawn come while plovix is held still right after DRAW.
slow_surface
click 570 328                                       # Parameters
click 570 180; key BackSpace BackSpace; type_text '80'; key Return
click 570 328                                       # Back

# now_ms: the wall clock in milliseconds.
now_ms() { date +%s%3N; }
start=$(now_ms)
click 600 415 0                                     # DRAW
wait_idle
echo "ok: the surface is drawn and at rest $(( $(now_ms) - start )) ms after DRAW"
full=$(region 17 37 493 383)

# A double click on Cancel: the first press stops the drawing, the second
# comes a moment after the end.
click 570 455                                       # Erase
press 600 415; release 0; freeze                    # DRAW, held still
click 65 415 0                                      # Cancel
thaw; sleep 0.05
click 65 415 0.5                                    # Cancel again, just after the end
expect_running "a second click on Cancel just after the drawing stopped did not quit"
wait_idle
[ "$(region 17 37 493 383)" != "$full" ] || fail "the first click did not cancel the drawing"
echo "ok: the first click cancelled the drawing"

# A press that begins on the graph area while the surface is drawn and is
# released over Quit after the end.
press 600 415; release 0; freeze                    # DRAW, held still
press 255 200
thaw
wait_idle
move 65 415; sleep 0.7
release 0.5
expect_running "a press begun during the drawing and released over Quit did not quit"

# Half a second after the end Quit quits again.
sleep 0.3
quit_app
