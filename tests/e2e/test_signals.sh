#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the program as closing its window does, with
# the status a shell expects of a stopped program (143, 130, 129): in the main
# loop, in a message box, in the middle of a Save (which is finished first)
# and in the middle of a long drawing; a program started not to hear hang-ups
# (nohup) goes on.
. "$(dirname "$0")/lib.sh"
start_display

# stop_app SIGNAL STATUS what: the signal ends plovix with that status, its
# window gone, and nothing written to its output; plovix held still is let
# go on after the signal.
stop_app() {
  kill -s "$1" "$APP_PID"
  thaw
  wait_exit
  [ "$APP_STATUS" -eq "$2" ] || fail "$3: status $APP_STATUS, expected $2"
  ! xdotool search --onlyvisible --name '^PLOVIX 1.5$' >/dev/null 2>&1 || fail "$3: the window stayed"
  [ ! -s "$WORK/app.log" ] || fail "$3: plovix wrote: $(head -c 300 "$WORK/app.log")"
  echo "ok: $3 ends with status $2"
}

start_app
stop_app TERM 143 "SIGTERM in the main loop"

start_app
stop_app INT 130 "SIGINT in the main loop"

start_app
click 570 280                                       # Integrate without x(t)=t: an error box
expect_box error "the box is shown"
stop_app INT 130 "SIGINT while a message box waits for OK"

start_app
slow_surface                                        # a drawing that lasts
press 600 415; release 0; freeze                    # DRAW, held still
stop_app TERM 143 "SIGTERM during a drawing"

start_app
stop_app HUP 129 "SIGHUP in the main loop"

# SIGHUP in the middle of a Save, which waits for the lock that another
# program holds on the library: the Save is finished first, then the end.
cp "$(dirname "$0")/../shell/data/bibliotheque.dat" "$WORK/PLX-15.DAT"
start_app
click 315 410; type_text 'T'; key Return            # x(t)=T
click 315 435; type_text 'SIN(T)'; key Return       # y(t)=SIN(T)
click 570 328; click 570 375                        # Parameters, Disk
expect_at_least 40 "the library panel is open" 11 11 259 29 0000CB
click 85 455                                        # Import into entry 0
flock "$WORK/PLX-15.DAT" sleep 2 &
LOCKER=$!
while flock -n "$WORK/PLX-15.DAT" true; do sleep 0.05; done
click 405 455 0.2                                   # Save, waiting for the lock
kill -s HUP "$APP_PID"
sleep 0.5
expect_running "a Save waiting for the lock goes on after SIGHUP"
wait "$LOCKER"
wait_exit
[ "$APP_STATUS" -eq 129 ] || fail "SIGHUP during a Save: status $APP_STATUS, expected 129"
[ "$(sed -n 2,3p "$WORK/PLX-15.DAT" | tr -d '\r' | tr '\n' ' ')" = "x(t)=T y(t)=SIN(T) " ] \
  || fail "SIGHUP during a Save left entry 0 as: $(sed -n 1,3p "$WORK/PLX-15.DAT")"
[ "$(wc -l <"$WORK/PLX-15.DAT")" -eq 210 ] || fail "SIGHUP during a Save left a library of $(wc -l <"$WORK/PLX-15.DAT") lines"
[ "$(ls "$WORK" | grep -c '^PLX-15.DAT')" -eq 1 ] || fail "SIGHUP during a Save left: $(ls "$WORK")"
echo "ok: SIGHUP during a Save ends with status 129 once the Save is done, no temporary file left"
rm "$WORK/PLX-15.DAT"

start_app
slow_surface
click 600 415 0.05                                  # DRAW
stop_app HUP 129 "SIGHUP during a drawing"

trap '' HUP                                         # as nohup starts it
start_app
trap - HUP
kill -s HUP "$APP_PID"
sleep 0.5
expect_running "a hang-up ignored from the start"
quit_app
