#!/usr/bin/env bash
# Zoom in and the four pan buttons: each redraws the axes and the curve at the new window.
. "$(dirname "$0")/lib.sh"
start_display
start_app

draw_sine
# The top of the sine, (pi/2, 1), at (291, 193) in the start-up window -10..10.
expect_at_least 1 "the top of the sine in the start-up window" 289 191 293 195 $YELLOW

click 613 75; wait_idle                             # Z+: -8..8 on both axes
expect_at_least 1 "Z+ moves the top of the sine to (300, 189)" 298 187 302 191 $YELLOW
expect_none "Z+ cleared the curve drawn before" 289 193 293 195 $YELLOW
expect_pixel 255 300 $WHITE "Z+ keeps the vertical axis in the middle"
expect_pixel 100 210 $WHITE "Z+ keeps the horizontal axis in the middle"

click 570 75; wait_idle                             # up: y -6.4..9.6
expect_pixel 100 243 $WHITE "up moves the horizontal axis down to row 243"
expect_pixel 100 210 $BLACK "up leaves nothing of the axis on row 210"
expect_at_least 1 "up moves the top of the sine down to row 222" 298 220 302 224 $YELLOW

click 570 115; wait_idle                            # down: back to -8..8
expect_pixel 100 210 $WHITE "down brings the horizontal axis back to row 210"
expect_pixel 100 243 $BLACK "down leaves nothing of the axis on row 243"

click 527 115; wait_idle                            # left: x -9.6..6.4
expect_pixel 301 300 $WHITE "left moves the vertical axis right to column 301"
expect_pixel 255 300 $BLACK "left leaves nothing of the axis on column 255"
expect_at_least 1 "left moves the top of the sine right to column 346" 344 187 348 191 $YELLOW

click 613 115; wait_idle                            # right: back to -8..8
expect_pixel 255 300 $WHITE "right brings the vertical axis back to column 255"
expect_at_least 1 "right brings the top of the sine back to (300, 189)" 298 187 302 191 $YELLOW

quit_app
