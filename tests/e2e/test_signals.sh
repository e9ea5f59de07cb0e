#!/usr/bin/env bash
# SIGTERM and SIGINT end the program as closing its window does, with the
# status a shell expects of a stopped program (143, 130): in the main loop,
# in a message box and in the middle of a long drawing.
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
