#!/usr/bin/env bash
# A sphere fitted with AutoY in each of the three 3-D styles: the wireframe
# shows its far side, hidden facets hide it, facets shade it.
. "$(dirname "$0")/lib.sh"
start_display
start_app

click 535 415                                       # to 3-D
click 315 410; type_text 'COS(T)*COS(U)'; key Return
click 315 435; type_text 'SIN(T)*COS(U)'; key Return
click 315 460; type_text 'SIN(U)'; key Return
click 582 25                                        # AutoY on: fits the window

# shaded_levels: how many grey levels of the shading show on more than 20 pixels of the graph area.
shaded_levels() {
  histogram 17 37 493 383 | awk '$1 > 20 && $2 ~ /^(141414|2C2C2C|454545|5D5D5D|717171|8A8A8A|A2A2A2|BABABA|D3D3D3|E7E7E7|FFFFFF)$/ { n++ } END { print n + 0 }'
}

click 600 415; wait_idle                            # DRAW, Wireframe
wire_black=$(count_colour 17 37 493 383 $BLACK)
[ "$(shaded_levels)" -ge 3 ] || fail "the wireframe is not drawn in shades"
echo "ok: the wireframe is drawn in shades"

click 570 455; click 570 375                        # Erase; style Hidden facets
click 600 415; wait_idle
hidden_black=$(count_colour 17 37 493 383 $BLACK)
[ "$hidden_black" -gt $(( wire_black * 3 / 2 )) ] \
  || fail "hidden facets show as much as the wireframe: $hidden_black black pixels against $wire_black"
echo "ok: hidden facets cover the far side ($hidden_black black pixels against $wire_black)"

click 570 455; click 570 375                        # Erase; style Facets
click 600 415; wait_idle
facets_black=$(count_colour 17 37 493 383 $BLACK)
[ "$facets_black" -lt $(( hidden_black / 2 )) ] || fail "the facets are not filled: $facets_black black pixels"
echo "ok: the facets are filled ($facets_black black pixels)"
levels=$(shaded_levels)
[ "$levels" -ge 5 ] || fail "the facets show only $levels grey levels"
echo "ok: the facets show $levels grey levels"
# AutoY fitted the projected sphere to the graph area: it reaches near every side.
expect_none "the sphere reaches the left side" 30 205 40 215 $BLACK
expect_none "the sphere reaches the right side" 470 205 480 215 $BLACK
expect_none "the sphere reaches the top" 250 50 260 60 $BLACK
expect_none "the sphere reaches the bottom" 250 365 260 375 $BLACK

quit_app
