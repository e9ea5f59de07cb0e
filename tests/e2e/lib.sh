# Shared steps of the end-to-end scenarios: the real plovix in a real window
# under Xvfb, driven with xdotool and observed through screenshots.
# Coordinates given to these functions are those of the 640 x 480 screen; they
# are mapped onto the window through its integer scale.
set -euo pipefail

PLOVIX=$(realpath "${1:?usage: $0 path/to/plovix}")
WORK=$(mktemp -d)
SHOT="$WORK/shot.png"
XVFB_PID=
APP_PID=
APP_STATUS=

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$WORK/app.log" ]; then echo "--- the end of what plovix wrote:" >&2; tail -n 20 "$WORK/app.log" >&2; fi
  if [ -s "$WORK/openbox.log" ]; then echo "--- what openbox wrote:" >&2; tail -n 20 "$WORK/openbox.log" >&2; fi
  [ -f "$SHOT" ] && cp "$SHOT" "${TMPDIR:-/tmp}/plovix-e2e-failure-$(basename "$0" .sh).png" 2>/dev/null || true
  exit 1
}

cleanup() {
  # SIGCONT after SIGTERM: a plovix held still by freeze ends too.
  [ -n "$APP_PID" ] && { kill "$APP_PID"; kill -CONT "$APP_PID"; } 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  chmod -R u+w "$WORK" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# start_display [WIDTHxHEIGHT]: an Xvfb screen, 1280x1024 unless told.
start_display() {
  local fd_file="$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$fd_file" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$fd_file" ] && break
    sleep 0.05
  done
  [ -s "$fd_file" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$fd_file")"
}

# start_app: starts plovix in the scenario's own directory and waits for its window.
# APP_DIR: another directory to start in; APP_ARGS: an array of arguments to
# give it; APP_FILE_LIMIT_KB: a disk that is full after that many kilobytes of
# any file (writes fail, the signal of the limit is ignored, unless
# APP_FILE_LIMIT_KILLS is set: then it ends plovix at the first byte past the
# limit, a kill at a known moment); APP_USER: a user id to run as (only root
# can).
APP_ARGS=()
start_app() {
  local as_user=()
  [ -n "${APP_USER:-}" ] && as_user=(setpriv --reuid="$APP_USER" --regid="$APP_USER" --clear-groups)
  (
    cd "${APP_DIR:-$WORK}"
    if [ -n "${APP_FILE_LIMIT_KB:-}" ]; then
      if [ -n "${APP_FILE_LIMIT_KILLS:-}" ]; then ulimit -c 0; else trap '' XFSZ; fi
      ulimit -f "$APP_FILE_LIMIT_KB"
    fi
    exec "${as_user[@]}" "$PLOVIX" "${APP_ARGS[@]}"
  ) >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  WID=$(timeout "${APP_WAIT:-10}" xdotool search --sync --onlyvisible --name '^PLOVIX 1.5$' | head -n1) \
    || fail "no window titled PLOVIX 1.5"
  sleep 0.3
  read_geometry
  park
  screenshot
  QUIT_LOOK=$(region 11 401 119 429)
}

read_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
  SCALE=$(( WIN_W / 640 < WIN_H / 480 ? WIN_W / 640 : WIN_H / 480 ))
  [ "$SCALE" -ge 1 ] || fail "window smaller than the screen: ${WIN_W}x${WIN_H}"
  OFF_X=$(( (WIN_W - 640 * SCALE) / 2 ))
  OFF_Y=$(( (WIN_H - 480 * SCALE) / 2 ))
}

# Window-relative pixel of the centre of screen pixel (x, y).
wx() { echo $(( OFF_X + $1 * SCALE + SCALE / 2 )); }
wy() { echo $(( OFF_Y + $1 * SCALE + SCALE / 2 )); }

move() { xdotool mousemove --window "$WID" "$(wx "$1")" "$(wy "$2")"; sleep 0.05; }

click() {
  move "$1" "$2"
  xdotool mousedown 1; sleep 0.12; xdotool mouseup 1
  sleep "${3:-0.4}"
}

# press x y / release: the left button held down on a screen point, then let go.
press() { move "$1" "$2"; xdotool mousedown 1; sleep 0.12; }
release() { xdotool mouseup 1; sleep "${1:-0.4}"; }

# drag x1 y1 x2 y2: a left-button drag in a few steps, as a hand would make it.
drag() {
  press "$1" "$2"
  local k
  for k in 1 2 3 4; do
    move $(( $1 + ($3 - $1) * k / 4 )) $(( $2 + ($4 - $2) * k / 4 ))
    sleep 0.05
  done
  release
}

# The pointer rests on the panel background between Quit and the formula
# fields, where it covers nothing that a scenario looks at.
park() { move 125 435; }

# slow_surface: 3-D, with formulas whose corners lie far outside the window,
# so that each facet is flattened against the frame over a large part of the
# graph area, in the style Facets: a drawing of some tens of milliseconds.
slow_surface() {
  click 535 415                                       # to 3-D
  click 315 410; type_text '1000*SIN(999*T*U)'; key Return
  click 315 435; type_text '1000*COS(999*T+U)'; key Return
  click 315 460; type_text '1000*SIN(77*T*U)'; key Return
  click 570 375; click 570 375                        # style: Facets
}

# freeze / thaw: plovix stopped and let go on, so that what a scenario sends
# in between finds a drawing started just before still running, however
# quick the drawing is.
freeze() { kill -STOP "$APP_PID"; }
thaw() { kill -CONT "$APP_PID"; }

# draw_sine: x(t)=T, y(t)=SIN(T), DRAW, and the drawing left to end.
draw_sine() {
  click 315 410; type_text 'T'; key Return           # x(t)=T
  click 315 435; type_text 'SIN(T)'; key Return      # y(t)=SIN(T)
  click 600 415; wait_idle                            # DRAW
}

type_text() { xdotool type --delay 40 "$1"; sleep 0.2; }
key() { xdotool key "$@"; sleep 0.3; }

screenshot() {
  import -window "$WID" "$SHOT" 2>/dev/null || fail "screenshot failed"
}

# pixel x y: "RRGGBB" of screen pixel (x, y) in the last screenshot.
pixel() {
  convert "$SHOT" -crop "1x1+$(wx "$1")+$(wy "$2")" -depth 8 txt:- \
    | tail -n1 | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#' | tr 'a-f' 'A-F'
}

# Checks look at the last screenshot; one that fails looks again at fresh
# screenshots for a few seconds, so that a loaded machine that draws late
# does not fail a scenario. RETRIES attempts, a quarter of a second apart.
RETRIES=20

# expect_pixel x y RRGGBB what
expect_pixel() {
  local got _
  for _ in $(seq $RETRIES); do
    got=$(pixel "$1" "$2")
    [ "$got" = "$3" ] && { echo "ok: $4"; return 0; }
    sleep 0.25; screenshot
  done
  fail "$4: pixel ($1, $2) is $got, expected $3"
}

# histogram x1 y1 x2 y2: "count RRGGBB" lines, one per colour of the rectangle's screen pixels.
histogram() {
  local w=$(( $3 - $1 + 1 )) h=$(( $4 - $2 + 1 ))
  convert "$SHOT" -crop "$(( w * SCALE ))x$(( h * SCALE ))+$(( OFF_X + $1 * SCALE ))+$(( OFF_Y + $2 * SCALE ))" \
    +repage -sample "${w}x${h}!" -depth 8 -format %c histogram:info:- \
    | sed -n 's/^ *\([0-9]*\):.*#\([0-9A-Fa-f]\{6\}\).*/\1 \2/p' | tr 'a-f' 'A-F'
}

# count_colour x1 y1 x2 y2 RRGGBB: how many screen pixels of the rectangle have that colour.
count_colour() {
  histogram "$1" "$2" "$3" "$4" | awk -v c="$5" '$2 == toupper(c) { n = $1 } END { print n + 0 }'
}

# region x1 y1 x2 y2: a fingerprint of what the last screenshot shows in that rectangle.
region() {
  local w=$(( $3 - $1 + 1 )) h=$(( $4 - $2 + 1 ))
  convert "$SHOT" -crop "$(( w * SCALE ))x$(( h * SCALE ))+$(( OFF_X + $1 * SCALE ))+$(( OFF_Y + $2 * SCALE ))" \
    +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# expect_at_least n what x1 y1 x2 y2 RRGGBB: the rectangle shows at least n pixels of the colour.
expect_at_least() {
  local got _
  for _ in $(seq $RETRIES); do
    got=$(count_colour "$3" "$4" "$5" "$6" "$7")
    [ "$got" -ge "$1" ] && { echo "ok: $2"; return 0; }
    sleep 0.25; screenshot
  done
  fail "$2: $got pixels of #$7 in ($3, $4)-($5, $6), expected at least $1"
}

# expect_none what x1 y1 x2 y2 RRGGBB: the rectangle shows no pixel of the colour.
expect_none() {
  local got _
  for _ in $(seq $RETRIES); do
    got=$(count_colour "$2" "$3" "$4" "$5" "$6")
    [ "$got" -eq 0 ] && { echo "ok: $1"; return 0; }
    sleep 0.25; screenshot
  done
  fail "$1: $got pixels of #$6 in ($2, $3)-($4, $5), expected none"
}

# settle: takes screenshots until two in a row show the same screen (at most
# 10 s), so that what follows looks at a finished picture.
settle() {
  local before after _
  screenshot
  after=$(region 0 0 639 479)
  for _ in $(seq 50); do
    sleep 0.2
    before=$after
    screenshot
    after=$(region 0 0 639 479)
    [ "$after" = "$before" ] && return 0
  done
  fail "the screen does not come to rest"
}

# wait_idle: waits (at most 30 s) until the Quit button looks as it did at
# start-up, which it does again once a drawing has ended, and until the
# screen is at rest; leaves the screenshot of that moment.
wait_idle() {
  park
  for _ in $(seq 150); do
    screenshot
    if [ "$(region 11 401 119 429)" = "$QUIT_LOOK" ]; then settle; return 0; fi
    sleep 0.2
  done
  fail "the Quit button did not come back"
}

# expect_box error|info what: a message box covers (140, 180)-(370, 240) with
# a white face, and its red title, centred on column 255, is "ERROR !" or the
# narrower "INFO !", which leaves columns 227..230 empty.
expect_box() {
  local _
  for _ in $(seq $RETRIES); do
    screenshot
    [ "$(count_colour 141 181 369 239 $WHITE)" -gt 1000 ] && break
    sleep 0.25
  done
  [ "$(count_colour 141 181 369 239 $WHITE)" -gt 1000 ] || fail "no message box: $2"
  local edge
  edge=$(count_colour 227 185 230 197 $RED)
  case "$1" in
    error) [ "$edge" -gt 0 ] || fail "the box is no error box: $2" ;;
    info) [ "$edge" -eq 0 ] && [ "$(count_colour 231 185 278 197 $RED)" -gt 0 ] || fail "the box is no information box: $2" ;;
  esac
  echo "ok: $2"
}
click_ok() { click 255 226; }

# expect_running what: plovix still runs.
expect_running() {
  kill -0 "$APP_PID" 2>/dev/null || fail "plovix ended: $1"
  echo "ok: $1"
}

# quit_app: a click on Quit must end plovix with status 0. It comes half a
# second after whatever was done last, as a press on Quit sooner after a
# drawing's end is taken for a late Cancel.
quit_app() {
  sleep 0.5
  click 65 415 0.2
  wait_exit
  [ "$APP_STATUS" -eq 0 ] || fail "Quit ended with status $APP_STATUS"
  echo "ok: Quit ends with status 0"
  ! grep -qE 'Sanitizer|runtime error' "$WORK/app.log" || fail "a sanitizer report: $(head -c 600 "$WORK/app.log")"
}

# wait_exit: waits for plovix to end (at most 10 s) and sets APP_STATUS.
wait_exit() {
  for _ in $(seq 200); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "plovix did not end"
  set +e
  wait "$APP_PID"
  APP_STATUS=$?
  set -e
  APP_PID=
}

# Colours of the palette as the window shows them.
BLACK=000000
WHITE=FFFFFF
GREY=BABABA        # the panel face, colour 12
YELLOW=F3F300      # curves, colour 4
RED=CB0000         # colour 2: captions, the integral
CYAN=00F3F3        # colour 3: the derivative

# start_window_manager: openbox on the display, so that windows get a frame
# with a title bar.
start_window_manager() {
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  # Ready once it tells the desktop's usable area, which the program reads.
  local _
  for _ in $(seq 200); do
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q ' = ' && break
    sleep 0.05
  done
  xprop -root _NET_WORKAREA 2>/dev/null | grep -q ' = ' || fail "openbox did not start"
  # The first window that openbox frames on a fresh machine may wait seconds.
  APP_WAIT=60
}

# close_window: the window's close, as its title bar's button makes it.
close_window() { "$(dirname "${BASH_SOURCE[0]}")/close_window.pl" "$WID"; sleep 0.3; }
