#!/usr/bin/env bash
# Home and End in a field move the cursor to the start (after the label) and
# to the end; Ctrl+V and Shift+Insert paste the clipboard's text at the
# cursor, without the characters no field takes, cut at the field's length.
# Each field is then compared with the same text typed key by key.
. "$(dirname "$0")/lib.sh"
start_display
start_app

# What the y field shows once confirmed.
y_field() { park; settle; region 130 425 500 445; }

# Types the text afresh into the y field, emptied first.
retype_y() {
  click 315 435
  for _ in $(seq 40); do xdotool key BackSpace; done
  type_text "$1"; key Return
}

# clipboard TEXT: the X clipboard holds TEXT, served by xclip until it ends.
clipboard() { printf '%s' "$1" | xclip -selection clipboard -i; sleep 0.2; }

click 315 435; type_text 'SIN(T)'
key Home; type_text '2*'
key End; type_text '+1'; key Return
got=$(y_field)
retype_y '2*SIN(T)+1'
[ "$(y_field)" = "$got" ] || fail "Home and End: the field does not read y(t)=2*SIN(T)+1"
echo "ok: Home goes to the start of the formula and End to its end"

clipboard $'COS( T )\n+ 1\t'
click 315 435; key Home; key ctrl+v; key Return
got=$(y_field)
retype_y 'COS(T)+12*SIN(T)+1'
[ "$(y_field)" = "$got" ] || fail "Ctrl+V: the field does not read y(t)=COS(T)+12*SIN(T)+1"
echo "ok: Ctrl+V pastes at the cursor, without spaces, tabs and line breaks"

clipboard '1234567+1234567+1234567+1234567+1234567+1234567+'
click 315 435
for _ in $(seq 40); do xdotool key BackSpace; done
key shift+Insert; key Return
got=$(y_field)
retype_y '1234567+1234567+1234567+1234567+1234'
[ "$(y_field)" = "$got" ] || fail "Shift+Insert: the paste is not cut at the field's 41 characters"
echo "ok: Shift+Insert pastes, cut at the field's length"

quit_app
