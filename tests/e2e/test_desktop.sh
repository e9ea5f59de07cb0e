#!/usr/bin/env bash
# Started as the desktop entry starts it, in the home folder or in /, the
# program works in the user's data folder: made on the first start with the
# example library, the image saved there, the INFO box saying where, the
# window with its icon. Started from a terminal it keeps its folder.
. "$(dirname "$0")/lib.sh"
SRC=$(realpath "$(dirname "$0")/../..")
BLUE=0000CB

# The program installed as a package installs it, beside its example library.
mkdir -p "$WORK/usr/bin" "$WORK/usr/share/plovix"
cp "$PLOVIX" "$(dirname "$PLOVIX")/plovix-sdl.so" "$WORK/usr/bin/"   # the window module beside it
cp "$SRC/data/exemples/PLX-15.DAT" "$WORK/usr/share/plovix/PLX-15.DAT"
read -ra exec_line <<<"$(sed -n 's/^Exec=//p' "$SRC/data/plovix.desktop")"
[ "${exec_line[0]}" = plovix ] || fail "the desktop entry starts '${exec_line[0]}', not plovix"
PLOVIX="$WORK/usr/bin/plovix"
APP_ARGS=("${exec_line[@]:1}")

export HOME="$WORK/home"
unset XDG_DATA_HOME
mkdir -p "$HOME"
DATA="$HOME/.local/share/plovix"

# the box's bottom edge: one line taller when it names the folder.
expect_box_bottom() {
  [ "$(pixel 300 "$1")" = "$RED" ] || fail "$2: the box does not end on row $1"
  echo "ok: $2"
}

start_display
APP_DIR="$HOME" start_app
[ "$(stat -c %a "$DATA")" = 700 ] || fail "the data folder is not made with mode 700"
cmp -s "$DATA/PLX-15.DAT" "$SRC/data/exemples/PLX-15.DAT" || fail "the data folder has no copy of the example library"
echo "ok: the first start makes ~/.local/share/plovix, mode 700, with a copy of the example library"
xprop -id "$WID" _NET_WM_ICON >"$WORK/icon.txt" || fail "xprop cannot read the window"
grep -q 'Icon (64 x 64)' "$WORK/icon.txt" || fail "the window has no 64 x 64 icon: $(head -c 200 "$WORK/icon.txt")"
echo "ok: the window has its icon"

key F1; sleep 0.5
expect_box info "F1 confirms the export"
expect_box_bottom 250 "the box is one line taller"
expect_at_least 30 "its second line names the folder" 141 212 369 220 $BLUE
click 255 236
[ "$(stat -c %s "$DATA/PLOVIX.BMP")" -eq 163918 ] || fail "F1 wrote no image into the data folder"
[ "$(ls -A "$HOME")" = .local ] || fail "the home folder holds $(ls -A "$HOME" | tr '\n' ' ')"
echo "ok: F1 writes PLOVIX.BMP into the data folder, nothing into the home folder"
quit_app

# A launcher that starts in /: the library panel opens on the data folder's
# library, which the second start leaves as the user has it.
echo "mine" >>"$DATA/PLX-15.DAT"
cp "$DATA/PLX-15.DAT" "$WORK/mine.dat"
rm "$DATA/PLOVIX.BMP"
APP_DIR=/ start_app
click 570 328; click 570 375                        # Parameters, Disk
expect_at_least 100 "the library panel opens" 10 10 260 30 $BLUE
click 560 455                                       # Return
key F1; sleep 0.5
expect_box info "F1 confirms the export"
click 255 236
[ -f "$DATA/PLOVIX.BMP" ] || fail "F1 wrote no image into the data folder"
cmp -s "$DATA/PLX-15.DAT" "$WORK/mine.dat" || fail "a later start changed the user's library"
echo "ok: started in /, the program works in the data folder and keeps the user's library"
quit_app

# From a terminal, in the folder it was started in: the message as it always was.
mkdir "$WORK/terminal"
APP_ARGS=()
APP_DIR="$WORK/terminal" start_app
key F1; sleep 0.5
expect_box info "F1 confirms the export"
expect_box_bottom 240 "the box is one line, the message naming the file only"
click_ok
[ -f "$WORK/terminal/PLOVIX.BMP" ] || fail "F1 from a terminal wrote no image into the current folder"
echo "ok: from a terminal, F1 writes PLOVIX.BMP into the current folder"
quit_app
