#!/usr/bin/env bash
# The ways out: Quit ends with status 0, also when the press is released off
# the button; Alt-X ends at once with status 1, from either panel; without a
# display, or with one that cannot be reached, the program ends with status 1
# and one line saying why.
. "$(dirname "$0")/lib.sh"

# No display named, an X display that does not answer, a Wayland one whose
# client library misses its runtime folder: one line of the program's own.
for displays in "" "DISPLAY=:97" "WAYLAND_DISPLAY=plovix-none" "DISPLAY=:97 WAYLAND_DISPLAY=plovix-none"; do
  set +e
  # shellcheck disable=SC2086
  (cd "$WORK" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER $displays "$PLOVIX") \
    >"$WORK/out.log" 2>"$WORK/err.log" </dev/null
  status=$?
  set -e
  [ "$status" -eq 1 ] || fail "with '${displays}' plovix ended with status $status"
  [ "$(wc -l <"$WORK/err.log")" -eq 1 ] && [ ! -s "$WORK/out.log" ] && grep -q '^plovix: cannot open a window' "$WORK/err.log" \
    || fail "with '${displays}' plovix did not say why in one line: $(head -c 300 "$WORK/err.log")"
  echo "ok: with '${displays}': status 1 and \"$(cat "$WORK/err.log")\""
done

start_display

start_app
press 65 415                                        # Quit, released over the graph area
move 255 200
release 0.2
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "Quit released off the button ended with status $APP_STATUS"
echo "ok: Quit released off the button ends with status 0"

start_app
key alt+x
wait_exit
[ "$APP_STATUS" -eq 1 ] || fail "Alt-X ended with status $APP_STATUS"
echo "ok: Alt-X ends with status 1"

start_app
click 570 328                                       # Parameters
key alt+x
wait_exit
[ "$APP_STATUS" -eq 1 ] || fail "Alt-X in the parameters panel ended with status $APP_STATUS"
echo "ok: Alt-X in the parameters panel ends with status 1"

start_app
click 315 410; type_text 'T'; key Return           # ordinary keys in the loop do nothing
type_text 'q'; sleep 0.5
expect_running "an ordinary key in the loop does not quit"
click 570 328                                       # Parameters
screenshot
expect_pixel 600 55 $BLACK "the program still answers after the key"
quit_app
[ ! -s "$WORK/app.log" ] || fail "plovix wrote to its output: $(head -c 300 "$WORK/app.log")"
echo "ok: plovix wrote nothing to its output"
