#!/usr/bin/env bash
# Files as real desktops have them: a FIFO named like the library or the
# image never holds the program; a link named PLOVIX.BMP is replaced, not
# written through; a read-only library is kept; a library that is a link is
# saved into the file it leads to; a stray PLX-15.DAT.tmp stops nothing; the
# super-user's Save keeps the owner of the library; a Save killed half-way
# leaves no copy more readable than the library; a user's file named like a
# temporary one stays; a library with hard links is refused.
. "$(dirname "$0")/lib.sh"
start_display

# in_folder name: a fresh folder for the next program, made the one it starts in.
in_folder() { APP_DIR="$WORK/$1"; mkdir -p "$APP_DIR"; }
# disk: Parameters, Disk, and the panel is open (its first entry name in blue).
disk() {
  click 570 328; click 570 375
  expect_at_least 40 "the library panel is open" 11 11 259 29 0000CB
}
# import_and_save: x(t)=T, y(t)=SIN(T) into entry 0, then Save.
import_and_save() {
  click 315 410; type_text 'T'; key Return
  click 315 435; type_text 'SIN(T)'; key Return
  disk
  click 85 455; click 405 455                       # Import, Save
}

# A FIFO that no one writes into, named like the library.
in_folder fifo_lib
mkfifo "$APP_DIR/PLX-15.DAT"
start_app
click 570 328; click 570 375                        # Parameters, Disk
expect_box error "a FIFO library gives an error box at once"
click 255 236                                       # the OK of its two lines
expect_running "the program goes on"
quit_app
[ -p "$APP_DIR/PLX-15.DAT" ] || fail "the FIFO was replaced"
echo "ok: the FIFO is left as it was"

# A FIFO named like the image: F1 is refused and the program answers.
in_folder fifo_bmp
mkfifo "$APP_DIR/PLOVIX.BMP"
start_app
key F1; sleep 0.5
expect_box error "F1 onto a FIFO shows an error box"
click_ok
[ -p "$APP_DIR/PLOVIX.BMP" ] || fail "the FIFO was replaced"
expect_running "the program answers after F1 onto a FIFO"
quit_app

# A link named like the image, to the user's own picture.
in_folder link_bmp
printf 'my picture' >"$APP_DIR/photo.bmp"
ln -s photo.bmp "$APP_DIR/PLOVIX.BMP"
start_app
key F1; sleep 0.5
expect_box info "F1 onto a link confirms"
click_ok
[ ! -L "$APP_DIR/PLOVIX.BMP" ] && [ "$(stat -c %s "$APP_DIR/PLOVIX.BMP")" -eq 163918 ] \
  || fail "the link was not replaced by the image"
[ "$(cat "$APP_DIR/photo.bmp")" = 'my picture' ] || fail "the image was written through the link"
echo "ok: the link is replaced by the image and the picture it led to is untouched"
quit_app

# A read-only library (mode 444) keeps its bytes and its mode.
in_folder readonly
start_app
disk; click 560 455                                 # the library made, Return
quit_app
cp "$APP_DIR/PLX-15.DAT" "$WORK/made.dat"
chmod 444 "$APP_DIR/PLX-15.DAT"
start_app
import_and_save
expect_box error "Save onto a read-only library shows an error box"
click_ok
cmp -s "$APP_DIR/PLX-15.DAT" "$WORK/made.dat" || fail "the read-only library was changed"
[ "$(stat -c %a "$APP_DIR/PLX-15.DAT")" = 444 ] || fail "the read-only library lost its mode"
echo "ok: the read-only library keeps its bytes and its mode"
click 560 455; quit_app

# A library shared from another folder through a link.
in_folder linked
mkdir "$WORK/shared"
ln -s ../shared/library.dat "$APP_DIR/PLX-15.DAT"
start_app
import_and_save
expect_box info "Save through a link confirms"
click_ok
[ -L "$APP_DIR/PLX-15.DAT" ] && [ "$(readlink "$APP_DIR/PLX-15.DAT")" = ../shared/library.dat ] \
  || fail "the link was not kept"
[ "$(sed -n 3p "$WORK/shared/library.dat")" = $'y(t)=SIN(T)\r' ] || fail "the shared library was not saved into"
[ "$(ls "$WORK/shared")" = library.dat ] && [ "$(ls "$APP_DIR")" = PLX-15.DAT ] || fail "a temporary file was left"
echo "ok: the entry is saved into the shared library and the link stays"
click 560 455; quit_app

# A stray directory named PLX-15.DAT.tmp in a folder without a library.
in_folder stray
mkdir "$APP_DIR/PLX-15.DAT.tmp"
start_app
disk
[ "$(wc -l <"$APP_DIR/PLX-15.DAT")" -eq 210 ] || fail "the library was not created"
click 405 455
expect_box info "Save beside a stray temporary directory confirms"
click_ok
[ -d "$APP_DIR/PLX-15.DAT.tmp" ] || fail "the stray directory was removed"
echo "ok: the library is created and saved, the stray directory left as it was"
click 560 455; quit_app

# A library of another user's, saved by the super-user, stays that user's,
# with its mode.
if [ "$(id -u)" -eq 0 ]; then
  in_folder owned
  start_app
  disk; click 560 455                               # the library made, Return
  quit_app
  chown 65534:65534 "$APP_DIR/PLX-15.DAT"
  chmod 640 "$APP_DIR/PLX-15.DAT"
  start_app
  import_and_save
  expect_box info "the super-user's Save confirms"
  click_ok
  [ "$(sed -n 3p "$APP_DIR/PLX-15.DAT")" = $'y(t)=SIN(T)\r' ] || fail "the entry was not saved"
  [ "$(stat -c '%u:%g %a' "$APP_DIR/PLX-15.DAT")" = "65534:65534 640" ] \
    || fail "the library became $(stat -c '%u:%g %a' "$APP_DIR/PLX-15.DAT")"
  echo "ok: the library saved by the super-user keeps its owner, its group and its mode"
  click 560 455; quit_app
fi

# A private library (mode 600, another user's when the super-user runs this)
# whose Save is killed at its first byte past a full disk's limit: the
# temporary file left behind is as private as the library, and its owner's.
in_folder killed
start_app
disk; click 560 455                                 # the library made, Return
quit_app
chmod 600 "$APP_DIR/PLX-15.DAT"
owner=$(id -u):$(id -g)
if [ "$(id -u)" -eq 0 ]; then owner=65534:65534; chown "$owner" "$APP_DIR/PLX-15.DAT"; fi
umask 022                                           # a new file's mode would be 644
APP_FILE_LIMIT_KB=1 APP_FILE_LIMIT_KILLS=1 start_app
import_and_save
wait_exit
[ "$APP_STATUS" -eq $(( 128 + 25 )) ] || fail "the Save past the limit was not killed by SIGXFSZ: status $APP_STATUS"
left=$(compgen -G "$APP_DIR/PLX-15.DAT.*.tmp") || fail "the killed Save left no temporary file: $(ls "$APP_DIR")"
[ "$(stat -c '%u:%g %a' "$left")" = "$owner 600" ] \
  || fail "the killed Save's temporary file is $(stat -c '%u:%g %a' "$left"), the library $owner 600"
echo "ok: the temporary file of a killed Save is as private as the library, and its owner's"

# Beside the library, a user's own file named as temporary files once were,
# hours old, and one that a killed Save left: only the latter goes.
in_folder lookalike
printf 'my own notes' >"$APP_DIR/PLX-15.DAT.k3x9q2.tmp"
printf 'half a library' >"$APP_DIR/PLX-15.DAT.plovix-k3x9q2.tmp"
touch -d '1 hour ago' "$APP_DIR"/PLX-15.DAT.*
start_app
import_and_save
expect_box info "Save beside old temporary-looking files confirms"
click_ok
[ "$(cat "$APP_DIR/PLX-15.DAT.k3x9q2.tmp" 2>/dev/null)" = 'my own notes' ] || fail "the user's file was removed"
[ ! -e "$APP_DIR/PLX-15.DAT.plovix-k3x9q2.tmp" ] || fail "the killed Save's temporary file stayed"
echo "ok: the user's PLX-15.DAT.k3x9q2.tmp stays, the killed Save's leftover goes"
click 560 455; quit_app

# A library with a second name, a hard link: Save refuses, and both names
# still hold the one file, as it was.
in_folder hardlink
start_app
disk; click 560 455                                 # the library made, Return
quit_app
ln "$APP_DIR/PLX-15.DAT" "$APP_DIR/other.dat"
cp "$APP_DIR/PLX-15.DAT" "$WORK/made.dat"
start_app
import_and_save
expect_box error "Save of a library with hard links shows an error box"
click_ok
cmp -s "$APP_DIR/PLX-15.DAT" "$WORK/made.dat" || fail "the library was changed"
[ "$APP_DIR/PLX-15.DAT" -ef "$APP_DIR/other.dat" ] || fail "the library's two names were parted"
[ "$(ls "$APP_DIR" | tr '\n' ' ')" = "PLX-15.DAT other.dat " ] || fail "left: $(ls "$APP_DIR")"
echo "ok: the library with hard links keeps its bytes under both names"
click 560 455; quit_app
