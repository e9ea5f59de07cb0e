#!/usr/bin/env bash
# AutoX and AutoY fit the window to a curve; a pole (TAN) does not ruin the scale.
. "$(dirname "$0")/lib.sh"
start_display
start_app

# x from -1 to 1 and y from 0 to 100: once fitted, the parabola runs from the
# top left corner of the plotting rectangle (22, 42) through the middle of its
# bottom edge (255, 378) to the top right corner (488, 42).
click 315 410; type_text 'T/10'; key Return
click 315 435; type_text 'T*T'; key Return
click 532 25                                        # AutoX on
click 582 25                                        # AutoY on
click 600 415; wait_idle                            # DRAW
expect_at_least 3 "the fitted curve reaches the top left corner" 22 42 27 47 $YELLOW
expect_at_least 3 "the fitted curve reaches the top right corner" 483 42 488 47 $YELLOW
expect_at_least 3 "the fitted curve touches the bottom edge in the middle" 250 374 260 378 $YELLOW
expect_pixel 255 300 $WHITE "x = 0 stays in the middle: the vertical axis on column 255"
expect_at_least 20 "the curve spreads across the width (unfitted it stays within columns 232..278)" 60 150 200 378 $YELLOW

# y(t)=TAN(T) over x(t)=T, both latches still on: x fits -10..10 again, and
# the poles fail the spike test, so the y range becomes -20..20 and the
# branches stay visible: tan(1) = 1.56 lies on row 196 at column 278 (row 183
# in -10..10).
click 315 410; key BackSpace BackSpace BackSpace; key Return   # x(t)=T
click 315 435; key BackSpace BackSpace BackSpace; type_text 'TAN(T)'; key Return
click 570 455                                       # Erase
click 600 415; wait_idle                            # DRAW
expect_pixel 100 210 $WHITE "the horizontal axis stays on row 210 (y = 0 in the middle)"
expect_at_least 1 "tan(1) is drawn where the -20..20 range puts it" 276 194 281 199 $YELLOW
expect_at_least 1 "tan(-1) is drawn where the -20..20 range puts it" 229 221 234 226 $YELLOW
expect_at_least 200 "the branches rise well above the axis" 17 42 493 150 $YELLOW

quit_app
