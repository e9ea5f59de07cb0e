#!/usr/bin/env bash
# Installs a built tree into temporary staging folders, as a package build
# does, and checks what a desktop system needs of it.
# Usage: tests/install/test_install.sh path/to/build
set -euo pipefail
BUILD=$(realpath "${1:?usage: $0 path/to/build}")
STAGE=$(mktemp -d)
trap 'rm -rf "$STAGE"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }

# DESTDIR given to the command line, prefix /usr: a distribution's layout.
DESTDIR="$STAGE/root" cmake --install "$BUILD" --prefix /usr >"$STAGE/log" 2>&1 \
  || { cat "$STAGE/log"; fail "cmake --install with DESTDIR failed"; }
ROOT="$STAGE/root/usr"

# The program runs from where it was installed; without a display it says so
# on one line and ends with status 1.
[ -x "$ROOT/bin/plovix" ] || fail "no executable bin/plovix"
set +e
message=$(cd "$STAGE" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$ROOT/bin/plovix" 2>&1 </dev/null)
status=$?
set -e
[ "$status" -eq 1 ] || fail "the installed program ended with status $status without a display"
grep -q 'cannot open a window' <<<"$message" || fail "the installed program said: $message"
ok "bin/plovix runs and refuses to start without a display"

page="$ROOT/share/man/man1/plovix.1"
[ -f "$page" ] || fail "no share/man/man1/plovix.1"
text=$(MANWIDTH=80 man -l "$page" 2>"$STAGE/man.err") || fail "man -l cannot read the page"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
for section in NAME SYNOPSIS DESCRIPTION FORMULAS FILES "EXIT STATUS"; do
  grep -q "^$section" <<<"$text" || fail "the manual page has no $section section"
done
grep -q 'PLX-15.DAT' <<<"$text" || fail "the manual page does not name the library file"
# apropos and whatis find the page by its NAME line.
lexgrog "$page" | grep -q 'plovix - ' || fail "the NAME line cannot be read by lexgrog: $(lexgrog "$page" 2>&1)"
ok "the manual page reads with man -l, without warnings"

entry="$ROOT/share/applications/plovix.desktop"
[ -f "$entry" ] || fail "no share/applications/plovix.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$ROOT/bin/$exec_name" ] || fail "the entry starts '$exec_name', which is not installed"
icon_name=$(sed -n 's/^Icon=//p' "$entry")
icon="$ROOT/share/icons/hicolor/scalable/apps/$icon_name.svg"
[ -f "$icon" ] || fail "the entry's icon $icon_name is not installed as a scalable icon"
ok "the desktop entry is valid and names the installed program and icon"

metainfo=$(ls "$ROOT"/share/metainfo/*.metainfo.xml 2>/dev/null | head -n1)
[ -n "$metainfo" ] || fail "no AppStream metainfo in share/metainfo"
appstreamcli validate --pedantic --no-net "$metainfo" >"$STAGE/appstream.log" 2>&1 \
  || { cat "$STAGE/appstream.log"; fail "appstreamcli refuses the metainfo"; }
grep -qF "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metainfo" \
  || fail "the metainfo does not name the desktop entry $(basename "$entry")"
grep -q '<screenshot type="default">' "$metainfo" && grep -q '<summary>' "$metainfo" \
  || fail "the metainfo has no summary or no default screenshot"
ok "the AppStream metainfo is valid, with a summary and a screenshot, and names the desktop entry"

# librsvg renders it as desktops do, in memory; the PNG's header gives its size.
rsvg-convert "$icon" -o "$STAGE/icon.png" 2>"$STAGE/rsvg.err" \
  || fail "the icon is not a readable SVG: $(cat "$STAGE/rsvg.err")"
size=$(od -An -tu1 -j16 -N8 "$STAGE/icon.png" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')
[ "$size" = 64x64 ] || fail "the icon renders at $size"
"$(dirname "$0")/verifie_icones.sh" "$ROOT/share" "$icon_name" || fail "the PNG icons"
ok "the icon renders, and is installed as PNGs of 16 to 256 pixels"

doc="$ROOT/share/doc/plovix"
[ -f "$doc/manual.md" ] || fail "no share/doc/plovix/manual.md"
for picture in $(grep -o 'images/[a-z-]*\.png' "$doc/manual.md" | sort -u); do
  [ -f "$doc/$picture" ] || fail "the manual shows $picture, which is not installed"
done
ok "the manual is installed with every picture it shows"
SRC=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$BUILD/CMakeCache.txt")
cmp -s "$doc/LICENSE" "$SRC/LICENSE" || fail "share/doc/plovix/LICENSE is not the licence of the tree"
ok "the licence is installed beside the manual"

# The installed program draws without a window and without loading the
# window's module, which is installed beside it; a missing PLX-15.DAT names the
# installed examples, which --draw can draw.
module=$(find "$ROOT" -path '*/lib*/plovix/plovix-sdl.so' | head -n1)
[ -n "$module" ] || fail "the window module plovix-sdl.so is not installed under lib/.../plovix"
examples="$ROOT/share/plovix/PLX-15.DAT"
[ -f "$examples" ] || fail "no share/plovix/PLX-15.DAT"
set +e
said=$(cd "$STAGE" && env -u DISPLAY "$ROOT/bin/plovix" --draw 1 2>&1)
set -e
[ "$said" = "plovix: cannot read PLX-15.DAT: No such file or directory (the examples: --library $examples)" ] \
  || fail "without a library, --draw said: $said"
(cd "$STAGE" && env -u DISPLAY "$ROOT/bin/plovix" --draw Torus --library "$examples" -o torus.png) \
  || fail "the installed program cannot draw the installed examples"
ok "the installed program draws the installed examples, which a missing library names"

# Another prefix moves everything with it.
DESTDIR="$STAGE/other" cmake --install "$BUILD" --prefix /opt/plovix >/dev/null
for f in bin/plovix share/plovix/PLX-15.DAT share/man/man1/plovix.1 share/applications/plovix.desktop \
         share/icons/hicolor/scalable/apps/plovix.svg share/metainfo/org.example.plovix.metainfo.xml; do
  [ -e "$STAGE/other/opt/plovix/$f" ] || fail "with prefix /opt/plovix, $f is missing"
done
[ -z "$(find "$STAGE/other" -path "$STAGE/other/opt" -prune -o -type f -print)" ] \
  || fail "with prefix /opt/plovix, files land outside it"
ok "the prefix is respected"

# The uninstall target removes every file of the manifest of the last
# install, and nothing else.
mkdir -p "$STAGE/home/bin"
echo keep >"$STAGE/home/bin/other"
cmake --install "$BUILD" --prefix "$STAGE/home" >/dev/null
cmake --build "$BUILD" --target uninstall >"$STAGE/uninstall.log" 2>&1 || { cat "$STAGE/uninstall.log"; fail "the uninstall target failed"; }
left=$(find "$STAGE/home" -type f ! -path "$STAGE/home/bin/other")
[ -z "$left" ] || fail "the uninstall target leaves $left"
[ -f "$STAGE/home/bin/other" ] || fail "the uninstall target removed a file it had not installed"
ok "the uninstall target removes what cmake --install put, and nothing else"
