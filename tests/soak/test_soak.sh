#!/usr/bin/env bash
# Soak: the real program in its window takes a few thousand random clicks and
# keys (random formulas included, never Quit and never Alt-X) for a bounded
# time. At the end it must still answer, its resident memory must not have
# grown beyond a small bound, and the library file must be intact.
# PLOVIX_SOAK_SECONDS sets the time (180 s by default).
. "$(dirname "$0")/../e2e/lib.sh"

SECONDS_WANTED=${PLOVIX_SOAK_SECONDS:-180}
GROWTH_LIMIT_KB=4096     # resident memory may rise by 4 MB after the warm-up
BATCH=50                 # events sent in one xdotool run, between two samples

# What a user reaches for: the panel buttons, the fields, the library
# panel's buttons and entries, the OK of a message box. The Quit button
# (10, 400)-(120, 430) is never among them.
TARGETS=(
  "532 25" "582 25" "620 25"                        # AutoX, AutoY, O
  "527 75" "570 75" "613 75" "527 115" "570 115" "613 115"   # zoom and pans / bounds fields
  "570 165" "570 200" "570 245" "570 280" "570 328" "570 375"
  "570 65" "570 90" "570 120" "570 145" "570 180" "570 215" "570 240" "570 270" "570 295"
  "535 415" "600 415" "570 455"                     # mode, DRAW, Erase
  "65 455"                                          # about box
  "315 410" "315 435" "315 460"                     # formula fields
  "85 455" "245 455" "405 455" "560 455"            # Import, Export, Save, Return
  "135 20" "135 48" "135 76" "135 104" "135 384"    # library entries
  "255 226"                                         # OK of a message box
)
# Characters of formulas and some that are not, as X key names.
KEYS=(T U X Y A E P I S N C O L G R Q B F H t u s i n 0 1 2 3 4 5 6 7 8 9
      plus minus asterisk slash asciicircum parenleft parenright period less greater
      comma space exclam numbersign equal underscore at dollar percent ampersand bracketleft)

# A random point of the screen outside the Quit button and its outline.
random_point() {
  local x y
  while :; do
    x=$(( RANDOM % 640 )) y=$(( RANDOM % 480 ))
    if [ "$x" -lt 8 ] || [ "$x" -gt 122 ] || [ "$y" -lt 398 ] || [ "$y" -gt 432 ]; then break; fi
  done
  echo "$x $y"
}

# Lines of an xdotool script: a click at screen point (x, y), some random keys.
click_at() {
  echo "mousemove --window $WID $(wx "$1") $(wy "$2")"
  echo "mousedown 1"; echo "sleep 0.02"; echo "mouseup 1"; echo "sleep 0.04"
}
random_keys() {
  local n
  for (( n = RANDOM % $1 + 1; n > 0; n-- )); do echo "key --delay 5 ${KEYS[RANDOM % ${#KEYS[@]}]}"; done
  echo "sleep 0.03"
}

# One random event as lines of an xdotool script.
event() {
  local r=$(( RANDOM % 100 )) x y
  if [ "$r" -lt 20 ]; then
    read -r x y <<<"${TARGETS[RANDOM % ${#TARGETS[@]}]}"; click_at "$x" "$y"
  elif [ "$r" -lt 35 ]; then
    read -r x y <<<"$(random_point)"; click_at "$x" "$y"
  elif [ "$r" -lt 50 ]; then              # a random formula typed into a field
    click_at 315 $(( 410 + 25 * (RANDOM % 3) ))
    random_keys 8
    if [ $(( RANDOM % 2 )) -eq 0 ]; then echo "key Return"; fi
  elif [ "$r" -lt 60 ]; then
    random_keys 6
  elif [ "$r" -lt 68 ]; then
    echo "key Return"; echo "sleep 0.05"
  elif [ "$r" -lt 73 ]; then
    click_at 255 226                      # OK of a message box
  elif [ "$r" -lt 79 ]; then
    local k=(BackSpace Left Right Delete Home End)
    echo "key ${k[RANDOM % ${#k[@]}]}"
  elif [ "$r" -lt 85 ]; then              # a drag, as for the zoom box
    echo "mousemove --window $WID $(wx $(( RANDOM % 470 + 20 ))) $(wy $(( RANDOM % 340 + 40 )))"
    echo "mousedown 1"; echo "sleep 0.03"
    echo "mousemove --window $WID $(wx $(( RANDOM % 470 + 20 ))) $(wy $(( RANDOM % 340 + 40 )))"
    echo "sleep 0.05"; echo "mouseup 1"; echo "sleep 0.05"
  elif [ "$r" -lt 87 ]; then              # an export, and its box closed
    echo "key $( [ $(( RANDOM % 2 )) -eq 0 ] && echo F1 || echo F2 )"; echo "sleep 0.3"
    click_at 255 226
  elif [ "$r" -lt 90 ]; then
    echo "key $( [ $(( RANDOM % 2 )) -eq 0 ] && echo plus || echo minus )"
  else
    click_at 600 415                      # DRAW
  fi
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$APP_PID/status"; }

# Back to the main loop from wherever the events left the program: Enter ends
# trace mode and text entry, a click on OK closes a box, the about box and a
# zoom box, Return leaves the library panel (in the other panels that place
# is Erase).
recover() {
  local _
  for _ in 1 2 3; do
    key Return
    click 255 226 0.3
    click 560 455 0.5
  done
  wait_idle
}

start_display
start_app
LIB="$WORK/PLX-15.DAT"
click 570 328; click 570 375; click 560 455; click 570 328   # Parameters, Disk, Return, Back
[ -f "$LIB" ] || fail "opening the library did not create it"

events=0 samples=() warm=
start=$(date +%s)
while [ $(( $(date +%s) - start )) -lt "$SECONDS_WANTED" ]; do
  script=$(for _ in $(seq $BATCH); do event; done)
  xdotool - <<<"$script" >/dev/null 2>&1 || true
  events=$(( events + BATCH ))
  expect_running "after $events events" >/dev/null
  samples+=("$(rss_kb)")
  # The warm-up: the first tenth of the time loads the fonts, the images and the library.
  if [ -z "$warm" ] && [ $(( $(date +%s) - start )) -ge $(( SECONDS_WANTED / 10 )) ]; then
    warm=${samples[-1]}
  fi
done
echo "soak: $events events in $(( $(date +%s) - start )) s"

recover
max=0
for s in "${samples[@]}"; do [ "$s" -gt "$max" ] && max=$s; done
final=$(rss_kb)
[ "$final" -gt "$max" ] && max=$final
echo "soak: resident memory ${samples[0]} kB at the first sample, $warm kB after the warm-up, $max kB at most, $final kB at the end"
[ $(( max - warm )) -le $GROWTH_LIMIT_KB ] \
  || fail "resident memory grew by $(( max - warm )) kB after the warm-up (bound $GROWTH_LIMIT_KB kB)"
echo "ok: resident memory grew by $(( max - warm )) kB after the warm-up, within $GROWTH_LIMIT_KB kB"

screenshot
before=$(pixel 600 55)
click 570 328                                       # Parameters or Back
screenshot
[ "$(pixel 600 55)" != "$before" ] || fail "a click on Parameters or Back changes nothing"
echo "ok: the program still answers: Parameters switches the column"
quit_app

# The library file: 15 entries of 14 lines ending in CR LF, each value one
# token, the window bounds in the %f form and the two counts integers.
[ "$(wc -l <"$LIB")" -eq 210 ] || fail "the library has $(wc -l <"$LIB") lines"
awk '{
  if (substr($0, length($0)) != "\r") { print "line " NR " does not end in CR LF"; exit 1 }
  v = substr($0, 1, length($0) - 1); k = (NR - 1) % 14 + 1
  if (v == "" || v ~ /[ \t]/) { print "line " NR " is not one token"; exit 1 }
  if (k >= 9 && k <= 12 && v !~ /^-?[0-9]+\.[0-9][0-9][0-9][0-9][0-9][0-9]$/) { print "line " NR " is no %f number: " v; exit 1 }
  if (k >= 13 && v !~ /^-?[0-9]+$/) { print "line " NR " is no integer: " v; exit 1 }
}' "$LIB" || fail "the library file is damaged"
! compgen -G "$LIB.*.tmp" >/dev/null || fail "a temporary library file was left behind"
echo "ok: the library file is intact: 210 lines in CR LF, every value in its form"
