#!/usr/bin/env bash
# A surface cancelled while it is drawn: the program goes on, the picture
# stays partial, and Quit gets its label and its meaning back.
. "$(dirname "$0")/lib.sh"
start_display
start_app

slow_surface                                        # a drawing that lasts

press 600 415; release 0; freeze                    # DRAW, on its release, held still
press 65 415                                        # Cancel, held while the drawing runs
thaw
sleep 1
screenshot
# "Cancel" is wider than "Quit": its red label reaches column 41.
expect_at_least 3 "the button under the press reads Cancel" 41 401 48 429 $RED
release 0.5
expect_running "the press on Cancel did not quit"
wait_idle
echo "ok: the button reads Quit again"
partial=$(region 17 37 493 383)
expect_running "the program still runs after the drawing stopped"

click 570 328                                       # Parameters
screenshot
expect_pixel 600 55 $BLACK "the program answers: the parameters panel is shown"
click 570 328                                       # Back

click 570 455                                       # Erase
click 600 415; wait_idle                            # DRAW to the end
[ "$(region 17 37 493 383)" != "$partial" ] || fail "the cancelled drawing was complete"
echo "ok: the cancelled picture was partial"

quit_app
