#!/usr/bin/env bash
# The window's close button ends the program at once with status 0, unless
# the library panel holds changes not saved yet (an Import, a rename): then
# a box asks first, and Save saves and ends, Discard ends without saving, Go
# back returns to the panel.
. "$(dirname "$0")/lib.sh"
start_display

# A curve on screen and the library panel open.
curve_in_library_panel() {
  click 315 410; type_text 'T'; key Return
  click 315 435; type_text 'COS(T)'; key Return
  click 570 328                                     # Parameters
  click 570 375; sleep 0.5                          # Disk
}

expect_closed() {
  wait_exit
  [ "$APP_STATUS" -eq 0 ] || fail "$1: the close ended with status $APP_STATUS"
  echo "ok: $1"
}

start_app
close_window
expect_closed "without a change the close ends at once, with status 0"

start_app
curve_in_library_panel
close_window
expect_closed "the library panel without a change closes at once"
! grep -q 'COS(T)' "$WORK/PLX-15.DAT" || fail "the library holds the curve unasked"

start_app
curve_in_library_panel
click 85 455                                        # Import
close_window
expect_box info "after an Import the close asks first"
click 328 226                                       # Go back
expect_running "Go back returns to the panel"
expect_pixel 560 455 $RED "the library panel is shown again"
close_window
expect_box info "the close asks again"
click 253 226                                       # Discard
expect_closed "Discard ends the program"
! grep -q 'COS(T)' "$WORK/PLX-15.DAT" || fail "Discard saved the Import"
echo "ok: Discard leaves the library as it was"

start_app
curve_in_library_panel
click 85 455                                        # Import
close_window
expect_box info "the close asks before the Import is lost"
click 180 226                                       # Save
expect_closed "Save ends the program"
grep -q 'y(t)=COS(T)' "$WORK/PLX-15.DAT" || fail "Save did not write the Import"
echo "ok: Save writes the Import before the end"

start_app
click 570 328; click 570 375; sleep 0.5            # Parameters, Disk
click 135 20; sleep 0.3                             # the selected entry's name
type_text 'Z'; key Return
close_window
expect_box info "after a rename the close asks first"
click 180 226                                       # Save
expect_closed "Save after a rename ends the program"
grep -q '^EMPTYZ' "$WORK/PLX-15.DAT" || fail "Save did not write the new name"
echo "ok: the new name is saved"

start_app
key alt+x
wait_exit
[ "$APP_STATUS" -eq 1 ] || fail "Alt-X ended with status $APP_STATUS"
echo "ok: Alt-X still ends at once with status 1"
