#!/usr/bin/env bash
# The disk refuses: a full disk and a read-only directory at Save and at F1
# give error boxes and keep the library and the previous image as they were; a library file that is a
# directory gives an error box at Disk, and the program goes on.
. "$(dirname "$0")/lib.sh"
start_display

# A library to keep: made by opening the panel once.
start_app
LIB="$WORK/PLX-15.DAT"
click 570 328; click 570 375; click 560 455         # Parameters, Disk, Return
key F1; sleep 0.5; click_ok                         # an image to keep
quit_app
cp "$LIB" "$WORK/kept.dat"
cp "$WORK/PLOVIX.BMP" "$WORK/kept.bmp"

# save_and_export kind what: Import the curve on screen and Save, then F1;
# both must fail with an error box and the program must go on.
save_and_export() {
  click 315 410; type_text 'T'; key Return
  click 315 435; type_text 'SIN(T)'; key Return
  click 570 328; click 570 375                      # Parameters, Disk
  click 85 455; click 405 455                       # Import, Save
  expect_box error "Save onto $1 shows an error box"
  click_ok
  click 560 455                                     # Return
  key F1; sleep 0.5
  expect_box error "F1 onto $1 shows an error box"
  click_ok
  expect_running "plovix goes on after the failures on $1"
  quit_app
}

# A disk that is full after 1 kB: the library (1.7 kB) and the image cannot be written.
APP_FILE_LIMIT_KB=1 start_app
save_and_export "a full disk"
cmp -s "$LIB" "$WORK/kept.dat" || fail "the failed Save changed the library"
cmp -s "$WORK/PLOVIX.BMP" "$WORK/kept.bmp" || fail "the failed F1 did not keep the previous image"
! compgen -G "$WORK/*.tmp" >/dev/null || fail "a partial file was left behind"
echo "ok: the full disk keeps the library and the previous image, and leaves no partial file"

# A read-only directory. Permissions do not bind the super-user, so then the
# program runs as nobody.
mkdir "$WORK/ro"
cp "$WORK/kept.dat" "$WORK/ro/PLX-15.DAT"
chmod 755 "$WORK"; chmod 644 "$WORK/ro/PLX-15.DAT"; chmod 555 "$WORK/ro"
user=
[ "$(id -u)" -eq 0 ] && user=65534
APP_DIR="$WORK/ro" APP_USER=$user start_app
save_and_export "a read-only directory"
cmp -s "$WORK/ro/PLX-15.DAT" "$WORK/kept.dat" || fail "the failed Save changed the library"
echo "ok: the read-only directory leaves the library as it was"

# A library file that is a directory can be neither read nor replaced.
rm "$LIB"; mkdir "$LIB"
start_app
click 570 328; click 570 375                        # Parameters, Disk
expect_box error "an unusable library gives an error box"
click 255 236                                       # the OK of its two lines
expect_running "the program goes on in the parameters panel"
quit_app
[ -d "$LIB" ] || fail "the directory was replaced"
echo "ok: the directory is left as it was"
