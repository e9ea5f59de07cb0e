#!/usr/bin/env bash
# The zoom box: a drag over the graph area becomes the window, and the curve is drawn again in it.
. "$(dirname "$0")/lib.sh"
start_display
start_app

draw_sine

# From (138, 126) to (372, 294) is x -5.02..5.02 and y -5..5 of the start-up window.
click 570 165                                       # ZoomBox
press 138 126
move 250 200; move 372 294
screenshot
expect_at_least 100 "the rubber band follows the drag" 138 126 138 294 $RED
expect_at_least 20 "the caption strip shows the position under the cursor meanwhile" 110 20 400 30 $RED
release
wait_idle
expect_none "the rubber band is gone" 17 37 493 383 $RED
# The top of the sine, (pi/2, 1), now lies at (327, 176) instead of (291, 193).
expect_at_least 1 "the curve is drawn again in the new window" 325 174 329 178 $YELLOW
expect_none "nothing is left of the curve in the old window" 289 191 293 195 $YELLOW
expect_pixel 100 210 $WHITE "y = 0 stays in the middle: the horizontal axis on row 210"

# A box 8 pixels wide is too small and changes nothing.
click 570 165
drag 100 100 108 200
wait_idle
expect_at_least 1 "a box of 8 pixels leaves the window as it was" 325 174 329 178 $YELLOW
expect_none "the small box leaves no rubber band" 17 37 493 383 $RED

quit_app
