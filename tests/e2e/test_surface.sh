#!/usr/bin/env bash
# A shaded surface fitted with AutoY, and Alt-X ending with status 1.
. "$(dirname "$0")/lib.sh"
start_display
start_app

click 535 415                                       # to 3-D
click 315 410; type_text 'T'; key Return           # x(t,u)=T
click 315 435; type_text 'U'; key Return           # y(t,u)=U
click 315 460; type_text 'T*U/10'; key Return      # z(t,u)=T*U/10
click 570 375; click 570 375                        # style: Hidden facets, then Facets
click 582 25                                        # AutoY on: fits the window
click 600 415 3                                     # DRAW
screenshot
shades=0
for level in 141414 2C2C2C 454545 5D5D5D 717171 8A8A8A A2A2A2 BABABA D3D3D3 E7E7E7 FFFFFF; do
  [ "$(count_colour 17 37 493 383 $level)" -gt 20 ] && shades=$((shades + 1))
done
[ "$shades" -ge 4 ] || fail "the shaded surface shows only $shades grey levels"
echo "ok: the shaded surface shows $shades grey levels"
[ "$(count_colour 17 37 493 383 000000)" -lt 150000 ] || fail "the surface covers almost nothing"
echo "ok: the surface fills the graph area"

key alt+x
wait_exit
[ "$APP_STATUS" -eq 1 ] || fail "Alt-X ended with status $APP_STATUS"
echo "ok: Alt-X ends with status 1"
