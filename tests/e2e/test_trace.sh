#!/usr/bin/env bash
# Trace mode: + and - move the cross along the curve, wrapping at the ends of
# the t range; the caption strip shows the point and t; Enter ends the mode.
. "$(dirname "$0")/lib.sh"
start_display
start_app

click 315 410; type_text 'T'; key Return           # x(t)=T
click 315 435; type_text 'T/2'; key Return         # y(t)=T/2
click 570 200 1                                     # Trace: the cross starts at t = -10
settle
expect_at_least 20 "the caption strip shows the first point in red" 110 20 400 30 $RED
first=$(region 110 20 400 30)

key minus                                           # wraps to t = 10: (10, 5) at (488, 126)
screenshot
expect_at_least 6 "- at the start of the range wraps the cross to its end" 483 121 492 131 $WHITE
key plus                                            # wraps back to t = -10
key --delay 40 plus plus plus plus plus plus plus plus plus plus plus plus plus \
  plus plus plus plus plus plus plus plus plus plus plus plus
sleep 0.5
screenshot                                          # t = -9: (-9, -4.5) at (45, 285)
expect_at_least 6 "25 steps of + put the cross on (45, 285)" 40 280 50 290 $WHITE
expect_none "the cross left its former place" 483 121 492 131 $WHITE
expect_at_least 20 "the caption strip is red text" 110 20 400 30 $RED
[ "$(region 110 20 400 30)" != "$first" ] || fail "the caption strip still shows the first point"
echo "ok: the caption strip follows the cross"
# "X=-9.00   Y=-4.50   t=-9.00" spans columns 147..363 of the strip.
expect_at_least 5 "the caption includes t" 147 20 186 30 $RED

key Return
screenshot
expect_none "Enter erases the cross" 40 280 50 290 $WHITE
expect_at_least 20 "Enter leaves the point in the caption strip" 187 20 323 30 $RED
# "X=-9.00   Y=-4.50" alone spans columns 187..323.
expect_none "the caption no longer shows t" 110 20 183 30 $RED
expect_at_least 100 "the curve stays drawn" 17 37 493 383 $YELLOW

quit_app
