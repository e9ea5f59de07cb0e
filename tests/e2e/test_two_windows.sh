#!/usr/bin/env bash
# Two programs in one folder, their windows side by side, both library panels
# open: A saves entry 0, then B saves entry 1, then A renames entry 2 and
# saves; then B saves a function into entry 9 and A renames entry 9, which
# its panel still shows EMPTY, and saves. Nothing is lost, and each panel
# shows what the other saved.
. "$(dirname "$0")/lib.sh"
start_display
LIB="$WORK/PLX-15.DAT"

# side_by_side left: the window at the screen's size, scale 1, at that column.
side_by_side() {
  xdotool windowsize "$WID" 640 480 windowmove "$WID" "$1" 0
  sleep 0.5
  read_geometry
  [ "$SCALE" -eq 1 ] || fail "the window did not come to 640 x 480"
}

start_app
WID_A=$WID PID_A=$APP_PID
side_by_side 0

# The second program: its window is the one that is not A's.
(cd "$WORK" && exec "$PLOVIX") >"$WORK/app_b.log" 2>&1 &
PID_B=$!
WID_B=
for _ in $(seq 100); do
  WID_B=$(xdotool search --onlyvisible --name '^PLOVIX 1.5$' 2>/dev/null | grep -vx "$WID_A" | head -n1 || true)
  [ -n "$WID_B" ] && break
  sleep 0.1
done
[ -n "$WID_B" ] || fail "the second window did not appear"
sleep 0.3

# use A|B: the window that the next steps click and type into.
use() {
  case "$1" in
    A) WID=$WID_A APP_PID=$PID_A ;;
    B) WID=$WID_B APP_PID=$PID_B ;;
  esac
  read_geometry
  xdotool windowfocus "$WID"
  sleep 0.2
}
use B; side_by_side 640

# formula_and_disk y: x(t)=T, that y formula, then the library panel.
formula_and_disk() {
  click 315 410; type_text 'T'; key Return
  click 315 435; type_text "$1"; key Return
  click 570 328; click 570 375                      # Parameters, Disk
  expect_at_least 40 "the library panel is open" 11 11 259 29 0000CB
  park; settle
}
use A; formula_and_disk 'SIN(T)'
use B; formula_and_disk 'COS(T)'
echo "ok: both library panels are open"

use A
click 85 455; park; settle                          # Import into entry 0
entry_a=$(region 271 179 629 225)
click 405 455                                       # Save
expect_box info "A's Save confirms"
click_ok
[ "$(sed -n 3p "$LIB")" = $'y(t)=SIN(T)\r' ] || fail "A's entry 0 is not in the file"

use B
click 135 48                                        # entry 1
click 85 455; park; settle                          # Import
entry_b=$(region 271 179 629 225)
click 405 455                                       # Save
expect_box info "B's Save confirms"
click_ok
[ "$(sed -n 3p "$LIB")" = $'y(t)=SIN(T)\r' ] || fail "B's Save lost A's entry 0"
[ "$(sed -n 17p "$LIB")" = $'y(t)=COS(T)\r' ] || fail "B's entry 1 is not in the file"
echo "ok: B's Save keeps A's entry 0 and adds its own entry 1"
click 135 20; park; settle                          # entry 0 in B's panel
[ "$(region 271 179 629 225)" = "$entry_a" ] || fail "B's panel does not show A's entry 0"
echo "ok: B's panel shows the entry that A saved"

use A
click 135 76                                        # entry 2, then its name
click 135 76
key BackSpace BackSpace BackSpace BackSpace BackSpace
type_text 'Arc'; key Return
click 405 455                                       # Save
expect_box info "A's second Save confirms"
click_ok
[ "$(sed -n 29p "$LIB")" = $'Arc\r' ] || fail "A's new name for entry 2 is not in the file"
[ "$(sed -n 17p "$LIB")" = $'y(t)=COS(T)\r' ] || fail "A's second Save lost B's entry 1"
[ "$(sed -n 3p "$LIB")" = $'y(t)=SIN(T)\r' ] || fail "A's second Save lost its entry 0"
[ "$(wc -l <"$LIB")" -eq 210 ] || fail "the library is no longer 210 lines"
echo "ok: A's second Save writes its new name and keeps B's entry 1"
click 135 48; park; settle                          # entry 1 in A's panel
[ "$(region 271 179 629 225)" = "$entry_b" ] || fail "A's panel does not show B's entry 1"
echo "ok: A's panel shows the entry that B saved"

# B imports its function into entry 9 and saves; A, whose panel still shows
# entry 9 EMPTY, renames it and saves: the name is A's, the function B's.
use B
click 135 272                                       # entry 9
click 85 455                                        # Import
click 405 455                                       # Save
expect_box info "B's Save of entry 9 confirms"
click_ok
use A
click 135 272                                       # entry 9, then its name
click 135 272
key BackSpace BackSpace BackSpace BackSpace BackSpace
type_text 'Renamed'; key Return
click 405 455                                       # Save
expect_box info "A's Save of the new name confirms"
click_ok
[ "$(sed -n 127p "$LIB")" = $'Renamed\r' ] || fail "A's new name for entry 9 is not in the file"
[ "$(sed -n 128p "$LIB")" = $'x(t)=T\r' ] && [ "$(sed -n 129p "$LIB")" = $'y(t)=COS(T)\r' ] \
  || fail "A's rename wiped B's function in entry 9: $(sed -n 128,129p "$LIB" | tr -d '\r' | tr '\n' ' ')"
echo "ok: A's rename of entry 9 keeps the function that B saved there"
park; settle
[ "$(region 271 179 629 225)" = "$entry_b" ] || fail "A's panel does not show B's function in entry 9"
echo "ok: A's panel shows B's function under A's name"
! compgen -G "$WORK/PLX-15.DAT.*" >/dev/null || fail "a temporary file was left behind"

click 560 455; quit_app                             # Return, Quit
use B; click 560 455; quit_app
