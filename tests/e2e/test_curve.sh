#!/usr/bin/env bash
# Typing a curve and drawing it; a syntax error and its box.
. "$(dirname "$0")/lib.sh"
start_display
start_app

draw_sine
# sin(pi/2) = 1 lies at pixel (291, 193) in the default window.
expect_at_least 1 "a curve pixel at the top of the sine" 286 188 296 198 $YELLOW
expect_at_least 300 "the sine curve is drawn" 17 37 493 383 $YELLOW
expect_none "nothing drawn above the curve" 17 37 493 120 $YELLOW
under=$(region 140 180 370 240)

click 315 435; type_text '+'; key Return           # y(t)=SIN(T)+ is a syntax error
expect_box error "SIN(T)+ shows the error box"
# "Syntax error !" in blue under the title.
expect_at_least 20 "the box carries the engine's message" 141 201 369 215 0000CB
click_ok
park; settle
[ "$(region 140 180 370 240)" = "$under" ] || fail "the box left a trace"
echo "ok: OK closes the box and puts back what it covered"

click 600 415; wait_idle                            # DRAW with the faulty formula
expect_running "drawing a faulty formula does not stop the program"
quit_app
