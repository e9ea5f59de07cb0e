#!/usr/bin/env bash
# The mouse wheel over the graph area zooms as Z+ (a notch away from the user)
# and Z- (a notch towards) about the point under the pointer, which stays in
# place; over the panels it does nothing.
. "$(dirname "$0")/lib.sh"
start_display
start_app

draw_sine
graph=$(region 17 37 493 383)

move 570 200; xdotool click 4; sleep 0.5            # over the panel
park; settle
[ "$(region 17 37 493 383)" = "$graph" ] || fail "the wheel over the panel changed the graph area"
echo "ok: the wheel over the panel does nothing"

# The top of the sine, (pi/2, 1), lies at (291, 193) in the start-up window.
move 291 193; xdotool click 4; sleep 0.3; wait_idle  # one notch away: 0.8 times the window about it
expect_at_least 1 "a notch away keeps the top of the sine at (291, 193)" 290 192 292 194 $YELLOW
expect_pixel 245 300 $WHITE "a notch away moves the vertical axis left to column 245"
expect_pixel 100 214 $WHITE "a notch away moves the horizontal axis down to row 214"
expect_pixel 255 300 $BLACK "a notch away leaves nothing of the axis on column 255"

move 291 193; xdotool click 5; sleep 0.3; wait_idle  # one notch towards: 1.2 times the window about it
expect_at_least 1 "a notch towards keeps the top of the sine at (291, 193)" 290 192 292 194 $YELLOW
expect_pixel 253 300 $WHITE "a notch towards moves the vertical axis to column 253"
expect_pixel 100 210 $WHITE "a notch towards moves the horizontal axis to row 210"

quit_app
