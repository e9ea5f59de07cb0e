#!/usr/bin/env bash
# Integrate and Derivate: both need x(t)=t; the integral draws its running
# value in red and writes its result into the third field, the derivative
# draws its own curve.
. "$(dirname "$0")/lib.sh"
start_display
start_app

click 315 410; type_text '2*T'; key Return         # x(t)=2*T
click 315 435; type_text 'SIN(T)'; key Return      # y(t)=SIN(T)
click 570 280                                       # Integrate
expect_box error "Integrate refuses x(t)=2*T in an error box"
click_ok
screenshot
expect_none "nothing was integrated" 17 37 493 383 $RED

click 315 410; key BackSpace BackSpace BackSpace; type_text 'T'; key Return   # x(t)=T
click 570 280; park                                 # Integrate
screenshot
# The running integral of sin from -10 is cos(10) - cos(t): -1.84 at t = 0, on row 240.
expect_at_least 1 "the running integral is drawn in red" 253 238 257 243 $RED
expect_at_least 100 "the running integral crosses the graph area" 17 37 493 383 $RED
expect_at_least 20 "field 6 shows the result in red" 131 451 499 469 $RED

click 570 245; park                                 # Derivate
screenshot
# The derivative of sin is cos: 1 at t = 0, on row 193.
expect_at_least 1 "the derivative is drawn in its colour" 253 191 257 195 $CYAN
expect_at_least 100 "the derivative crosses the graph area" 17 37 493 383 $CYAN
expect_at_least 20 "field 6 says the derivative was drawn, in blue" 131 451 499 469 0000CB
expect_none "field 6 has no cyan text, 1.4:1 against its face" 131 451 499 469 $CYAN
expect_none "field 6 no longer shows the integral" 131 451 499 469 $RED

quit_app
