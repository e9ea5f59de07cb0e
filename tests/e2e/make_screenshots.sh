#!/usr/bin/env bash
# Makes the pictures of the manual and of the README by driving the real
# program under Xvfb, so that they always show what the program does.
# Usage: tests/e2e/make_screenshots.sh path/to/plovix [docs folder]
# Writes <docs>/images/*.png and <docs>/screenshot.png at the 640 x 480 scale.
. "$(dirname "$0")/lib.sh"
DOCS=$(realpath "${2:-$(dirname "$0")/../../docs}")
mkdir -p "$DOCS/images"

# The pointer goes to the bottom right corner, where it hides almost entirely.
park() { move 638 478; sleep 0.3; }

# shoot name: the window's screen, brought back to 640 x 480, as <docs>/images/name.png.
shoot() {
  park
  screenshot
  convert "$SHOT" -crop "$(( 640 * SCALE ))x$(( 480 * SCALE ))+$OFF_X+$OFF_Y" +repage \
    -sample 640x480 -strip -define png:exclude-chunks=date,time "$DOCS/images/$1.png"
  echo "wrote images/$1.png"
}

# Clears a field down to its label, types a text and confirms it.
set_field() {
  click "$1" "$2"
  xdotool key --repeat 45 --delay 15 BackSpace
  xdotool type --delay 40 -- "$3"; sleep 0.2   # a text may begin with a minus
  key Return
}
formula() {
  case $1 in x) set_field 315 410 "$2" ;; y) set_field 315 435 "$2" ;; z) set_field 315 460 "$2" ;; esac
}
# Fields of the parameters panel.
param() {
  case $1 in
    Xmin) set_field 570 65 "$2" ;; Xmax) set_field 570 90 "$2" ;;
    Ymin) set_field 570 120 "$2" ;; Ymax) set_field 570 145 "$2" ;;
    Div) set_field 570 180 "$2" ;;
    tmin) set_field 570 215 "$2" ;; tmax) set_field 570 240 "$2" ;;
    umin) set_field 570 270 "$2" ;; umax) set_field 570 295 "$2" ;;
  esac
}

PANEL=(570 328) MODE=(535 415) DRAW=(600 415) ERASE=(570 455) STYLE=(570 375)
AUTOX=(532 25) AUTOY=(582 25) ORTHO=(620 25) OK=(255 226)

quit() { click 65 415 0.2; wait_exit; }

start_display

# 1. Start-up, the Lissajous curve, the parameters panel, trace mode, the
#    library panel, an error box and the about box.
start_app
shoot startup
formula x 'SIN(3*T)'
formula y 'SIN(2*T)'
click "${PANEL[@]}"
param tmin 0
param tmax '2*PI'
shoot parameters
click "${PANEL[@]}"
click "${AUTOX[@]}"; click "${AUTOY[@]}"
click "${DRAW[@]}" 1
shoot lissajous

click 570 200                                   # Trace
for _ in $(seq 12); do xdotool key plus; sleep 0.05; done
sleep 0.3
shoot trace
key Return

click "${PANEL[@]}"
click 570 375 1                                 # Disk
click 135 20                                    # the selected entry: rename it
xdotool key --repeat 8 --delay 15 BackSpace
type_text 'Lissajous'; key Return
click 85 455                                    # Import
click 405 455 1                                 # Save
click "${OK[@]}"
shoot library
click 560 455 1                                 # Return
click "${PANEL[@]}"

formula y 'SIN(2*-T)'
sleep 0.3
shoot error
click "${OK[@]}"
formula y 'SIN(2*T)'

click 65 455 1                                  # the product button
shoot about
key space; sleep 1
quit

# 2. A spiral with equal scales.
start_app
formula x 'T*COS(T)'
formula y 'T*SIN(T)'
click "${PANEL[@]}"
param tmin 0
param tmax '6*PI'
click "${PANEL[@]}"
click "${AUTOX[@]}"; click "${AUTOY[@]}"; click "${ORTHO[@]}"
click "${DRAW[@]}" 1
shoot spiral
quit

# 3. The integral and the derivative of SIN(T) over one arch.
start_app
formula x 'T'
formula y 'SIN(T)'
click "${PANEL[@]}"
param Xmin -1
param Xmax 4
param Ymin -1.5
param Ymax 2.5
param tmin 0
param tmax PI
click "${PANEL[@]}"
click "${DRAW[@]}" 1
click 570 280 1                                 # Integrate
shoot integrate
click 570 245 1                                 # Derivate
shoot derivate
quit

# 4. A hill in the three styles, a saddle, then a torus.
start_app
click "${MODE[@]}"
formula x 'T'
formula y 'U'
formula z '10*EXP(-(T^2+U^2)/20)'
click "${PANEL[@]}"
param Div 30
click "${PANEL[@]}"
click "${AUTOY[@]}"
click "${DRAW[@]}" 2
shoot surface-wireframe
click "${STYLE[@]}"
click "${DRAW[@]}" 2
shoot surface-hidden
click "${STYLE[@]}"
click "${DRAW[@]}" 2
shoot surface-facets

formula z '(T^2-U^2)/20'
click "${DRAW[@]}" 2
shoot saddle

formula x '(3+COS(U))*COS(T)'
formula y '(3+COS(U))*SIN(T)'
formula z 'SIN(U)'
click "${PANEL[@]}"
param tmin 0
param tmax '2*PI'
param umin 0
param umax '2*PI'
param Div 40
click "${PANEL[@]}"
click "${ORTHO[@]}"
click "${DRAW[@]}" 3
shoot torus
cp "$DOCS/images/torus.png" "$DOCS/screenshot.png"
echo "wrote screenshot.png"
quit
