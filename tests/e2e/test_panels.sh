#!/usr/bin/env bash
# Start-up, the panel switch, zoom out and pan right, the mode switch and Quit.
. "$(dirname "$0")/lib.sh"
start_display
start_app

screenshot
expect_pixel 255 300 $WHITE "the vertical axis lies on column 255 at start-up"
expect_pixel 100 210 $WHITE "the horizontal axis lies on row 210 at start-up"
expect_pixel 600 55 $GREY "the main panel leaves row 55 of the column as background"
expect_pixel 300 450 $GREY "the z field is hidden in 2-D"

click 527 75                        # Z-: the window grows to -12..12
click 613 115                       # right arrow: pans by a tenth of the width
screenshot
expect_pixel 255 300 $BLACK "the vertical axis has left column 255 after panning"
expect_pixel 208 300 $WHITE "the vertical axis moved left to column 208 (window -9.6..14.4)"

click 570 328                       # Parameters
screenshot
expect_pixel 600 55 $BLACK "the parameters panel draws the Xmin field at row 55"
expect_at_least 10 "the Xmin field shows its label" 511 56 629 74 $YELLOW

click 570 328                       # Back
screenshot
expect_pixel 600 55 $GREY "Back returns to the main panel"

click 535 415                       # 2-D / 3-D
screenshot
expect_pixel 300 450 $BLACK "the z field is drawn in 3-D"
expect_pixel 208 300 $BLACK "3-D shows no axes"

quit_app
