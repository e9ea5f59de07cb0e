#!/usr/bin/env bash
# The window's first size is the largest whole scale of the screen whose
# window, its frame and title bar included, fits the display, and the frame
# lies on the display. On a 1400 x 975 display the screen fits twice without
# a frame (960 rows), not with openbox's title bar: once.
. "$(dirname "$0")/lib.sh"
start_display 1400x975

start_app
[ "$WIN_W" -eq 1280 ] && [ "$WIN_H" -eq 960 ] || fail "without a frame the window is ${WIN_W}x${WIN_H}, not 1280x960"
echo "ok: without a frame the screen is shown at scale 2"
quit_app

start_window_manager
start_app
[ "$WIN_W" -eq 640 ] && [ "$WIN_H" -eq 480 ] || fail "with a frame the window is ${WIN_W}x${WIN_H}, not 640x480"
echo "ok: with openbox's frame the screen is shown at scale 1"
read -r left right top bottom < <(xprop -id "$WID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
[ "$top" -gt 0 ] || fail "openbox gave the window no title bar"
(( WIN_Y - top >= 0 && WIN_Y + WIN_H + bottom <= 975 && WIN_X - left >= 0 && WIN_X + WIN_W + right <= 1400 )) \
  || fail "the frame leaves the display: window at ${WIN_X},${WIN_Y}, frame $left $right $top $bottom"
echo "ok: the window and its frame lie on the display"
quit_app
