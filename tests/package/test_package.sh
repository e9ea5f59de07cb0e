#!/usr/bin/env bash
# The Debian package from a clean clone of what is committed: the source
# package and the binary package build with dpkg-buildpackage (the unit tests
# run in the build), lintian finds no error and no warning in either, the
# program carries every hardening flag, its desktop entry and metainfo
# validate, and on a fresh Debian machine `apt install ./plovix_1.5_amd64.deb`
# brings what it needs, the package's own autopkgtest passes against it, the
# program started as the desktop entry starts it works in the user's data
# folder with its window icon, and `apt purge` leaves nothing of it behind. Nothing is written outside a
# temporary folder.
# Run as root from the checkout, after committing:
#   tests/package/test_package.sh [path/to/fresh-machine.sh]
# (by default ../shared/fresh-machine.sh beside the checkout).
set -euo pipefail
top=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
FRESH=$(realpath -m "${1:-$top/../shared/fresh-machine.sh}")
VERSION=1.5
DEB=plovix_${VERSION}_amd64.deb
WORK=$(mktemp -d)
FRESH_ROOT=

fail() { echo "FAIL: $*" >&2; exit 1; }

# The fresh root is removed only once nothing is mounted in it any more, and
# never across into another file system.
cleanup() {
  if [ -n "$FRESH_ROOT" ] && [ -d "$FRESH_ROOT" ]; then
    if grep -q " $FRESH_ROOT/" /proc/mounts; then
      echo "the fresh root $FRESH_ROOT still has mounts: left in place" >&2
    else
      rm -rf --one-file-system "$FRESH_ROOT"
    fi
  fi
  rm -rf --one-file-system "$WORK"
}
trap cleanup EXIT

[ "$(id -u)" -eq 0 ] || fail "run it as root: the fresh machine needs debootstrap, chroot and mounts"
[ -f "$FRESH" ] || fail "no fresh-machine script at $FRESH"
"$top/scripts/deps.sh" package

echo "== Build from a clean clone"
git clone -q "$top" "$WORK/plovix"
(cd "$WORK/plovix" && dpkg-buildpackage -us -uc -S) >"$WORK/source.log" 2>&1 \
  || { tail -n 40 "$WORK/source.log"; fail "dpkg-buildpackage -S failed"; }
[ -f "$WORK/plovix_$VERSION.dsc" ] && [ -f "$WORK/plovix_$VERSION.tar.xz" ] \
  || fail "dpkg-buildpackage -S made no native source package: $(ls "$WORK")"
echo "ok: dpkg-buildpackage -us -uc -S builds the native source package plovix_$VERSION.dsc"
(cd "$WORK/plovix" && dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$WORK/build.log" 2>&1 \
  || { tail -n 40 "$WORK/build.log"; fail "dpkg-buildpackage -b failed"; }
[ -f "$WORK/$DEB" ] || fail "dpkg-buildpackage made no $DEB: $(ls "$WORK")"
grep -qE '^100% tests passed, 0 tests failed out of [1-9]' "$WORK/build.log" \
  || fail "the package build ran no unit tests"
echo "ok: dpkg-buildpackage -us -uc -b builds $DEB, and its $(grep -oE 'out of [0-9]+' "$WORK/build.log" | tail -n1 | grep -oE '[0-9]+') unit tests pass"
[ -z "$(git -C "$WORK/plovix" status --porcelain)" ] \
  || fail "the package builds leave files that git does not ignore: $(git -C "$WORK/plovix" status --porcelain)"
echo "ok: git ignores what the package builds leave in the tree"
lintian --fail-on error,warning "$WORK/plovix_${VERSION}_source.changes" "$WORK/plovix_${VERSION}_amd64.changes" \
  >"$WORK/lintian.log" 2>&1 \
  || { grep -v 'running with root privileges' "$WORK/lintian.log"; fail "lintian reports errors or warnings"; }
echo "ok: lintian reports no error and no warning on the source and binary packages"
dpkg-deb -f "$WORK/$DEB" Depends | grep -q 'libsdl2' || fail "the package does not depend on SDL2's library"
echo "ok: the dependencies come from the libraries the program links: $(dpkg-deb -f "$WORK/$DEB" Depends)"

echo "== What the package holds"
tree="$WORK/contents"
dpkg-deb -x "$WORK/$DEB" "$tree"
hardening-check "$tree/usr/bin/plovix" >"$WORK/hardening.log" || { cat "$WORK/hardening.log"; fail "hardening-check"; }
# hardening-check finds stack-clash protection only in a frame grown at run
# time, which the program has none of: the probes of its large frames show it.
probes=$(objdump -d --no-show-raw-insn "$tree/usr/bin/plovix" | grep -cE 'orq +\$0x0,(0x[0-9a-f]+)?\(%rsp\)' || true)
[ "$probes" -gt 0 ] || fail "the program has no stack-clash probe"
echo "ok: hardening-check passes: PIE, stack protector, fortify, relro, bindnow, control-flow protection; $probes stack-clash probes"
desktop-file-validate "$tree/usr/share/applications/plovix.desktop" || fail "desktop-file-validate refuses the entry"
appstreamcli validate --pedantic --no-net "$tree/usr/share/metainfo/org.example.plovix.metainfo.xml" \
  >"$WORK/appstream.log" 2>&1 || { cat "$WORK/appstream.log"; fail "appstreamcli validate --pedantic"; }
echo "ok: desktop-file-validate and appstreamcli validate --pedantic pass"
[ -f "$tree/usr/share/icons/hicolor/scalable/apps/plovix.svg" ] || fail "no scalable icon plovix.svg"
"$top/tests/install/verifie_icones.sh" "$tree/usr/share" plovix || fail "the PNG icons"
echo "ok: the icon is there as an SVG and as PNGs of 16 to 256 pixels"
doc="$tree/usr/share/doc/plovix"
zgrep -q '/usr/share/doc/plovix/manual.md' "$tree/usr/share/man/man1/plovix.1.gz" \
  || fail "the manual page does not name /usr/share/doc/plovix/manual.md"
[ -f "$doc/manual.md" ] || fail "the manual page names /usr/share/doc/plovix/manual.md, which is not installed"
for picture in $(grep -oE '\(images/[a-z-]+\.png\)' "$doc/manual.md" | tr -d '()' | sort -u); do
  [ -f "$doc/$picture" ] || fail "the installed manual links $picture, which is not installed"
done
echo "ok: the manual is installed uncompressed where the manual page says, its pictures beside it"

# The fresh machine clones what is committed: a throwaway clone gets the
# package as a commit of its own.
cp "$WORK/$DEB" "$WORK/plovix/"
git -C "$WORK/plovix" add -f "$DEB"
git -C "$WORK/plovix" -c user.name=test -c user.email=test@localhost commit -qm "The package to install"

echo "== Install, use and purge on a fresh Debian machine"
cat >"$WORK/plovix/on-the-machine.sh" <<'SCRIPT'
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
cd /home/user/plovix
fail() { echo "FAIL: $*" >&2; exit 1; }
apt-get update -q >/dev/null
apt install -y -q ./plovix_1.5_amd64.deb >/tmp/install.log 2>&1 || { cat /tmp/install.log; fail "apt install failed"; }
echo "ok: apt install ./plovix_1.5_amd64.deb"
[ "$(plovix --version | head -n1)" = "PLOVIX 1.5" ] || fail "plovix --version printed $(plovix --version)"
echo "ok: plovix --version begins with PLOVIX 1.5"
pictures=$(mktemp -d)
cp tests/shell/data/bibliotheque.dat "$pictures/PLX-15.DAT"
(cd "$pictures" && plovix --draw Torus --output torus.png && plovix --draw 1) || fail "plovix --draw failed"
[ "$(head -c 8 "$pictures/torus.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "torus.png is no PNG"
[ "$(stat -c %s "$pictures/PLOVIX.BMP")" -eq 163918 ] || fail "PLOVIX.BMP is not the 163918 bytes of the export"
echo "ok: plovix --draw writes a PNG and the BMP without a display"
apt-get install -y -q --no-install-recommends autopkgtest >/tmp/autopkgtest-install.log 2>&1 \
  || { cat /tmp/autopkgtest-install.log; fail "cannot install autopkgtest"; }
autopkgtest --no-built-binaries ./plovix_1.5_amd64.deb ./ -- null >/tmp/autopkgtest.log 2>&1 \
  || { cat /tmp/autopkgtest.log; fail "the package's autopkgtest failed"; }
grep -qE '^draw +PASS' /tmp/autopkgtest.log || { cat /tmp/autopkgtest.log; fail "autopkgtest did not pass the draw test"; }
echo "ok: autopkgtest runs debian/tests against the installed package"

# A new user starts PLOVIX from the desktop menu: the entry's Exec line, from
# the home folder, on a display of its own.
apt-get install -y -q --no-install-recommends xvfb xdotool x11-utils >/tmp/x.log 2>&1 \
  || { cat /tmp/x.log; fail "cannot install Xvfb and xdotool"; }
useradd -m ann
read -ra exec_line <<<"$(sed -n 's/^Exec=//p' /usr/share/applications/plovix.desktop)"
Xvfb :7 -nolisten tcp >/tmp/xvfb.log 2>&1 &
xvfb=$!
app=
# Nothing of the display is left running to keep the machine's mounts busy.
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -S /tmp/.X11-unix/X7 ] && break; sleep 0.1; done
(cd /home/ann && exec runuser -u ann -- env -i HOME=/home/ann PATH=/usr/bin:/bin DISPLAY=:7 "${exec_line[@]}") \
  >/tmp/desktop.log 2>&1 &
app=$!
export DISPLAY=:7
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^PLOVIX 1.5$' | head -n1) \
  || { cat /tmp/desktop.log; fail "'${exec_line[*]}' opened no window"; }
data=/home/ann/.local/share/plovix
for _ in $(seq 50); do [ -f "$data/PLX-15.DAT" ] && break; sleep 0.1; done
[ "$(stat -c '%U %a' "$data")" = "ann 700" ] || fail "the data folder is not ann's, mode 700: $(stat -c '%U %a' "$data")"
cmp -s "$data/PLX-15.DAT" /usr/share/plovix/PLX-15.DAT || fail "the data folder has no copy of the example library"
echo "ok: '${exec_line[*]}' from the home folder makes ~/.local/share/plovix with the example library"
xprop -id "$window" _NET_WM_ICON >/tmp/icon.txt
grep -q 'Icon (64 x 64)' /tmp/icon.txt || fail "the window has no icon"
echo "ok: the window has its icon"
sleep 0.5
xdotool mousemove --window "$window" 320 240
xdotool key F1
for _ in $(seq 50); do [ -f "$data/PLOVIX.BMP" ] && break; sleep 0.1; done
[ "$(stat -c %s "$data/PLOVIX.BMP" 2>/dev/null)" = 163918 ] || fail "F1 wrote no image into the data folder"
[ ! -e /home/ann/PLOVIX.BMP ] && [ ! -e /home/ann/PLX-15.DAT ] || fail "PLOVIX wrote into the home folder"
echo "ok: F1 writes PLOVIX.BMP into ~/.local/share/plovix, nothing into the home folder"
kill "$app" "$xvfb"
wait "$app" "$xvfb" 2>/dev/null || true
app= xvfb=
unset DISPLAY

dpkg -L plovix >/tmp/files
apt purge -y -q plovix >/tmp/purge.log 2>&1 || { cat /tmp/purge.log; fail "apt purge failed"; }
! dpkg-query -W plovix >/dev/null 2>&1 || fail "dpkg still knows plovix after the purge"
while read -r f; do
  [ "$f" = /. ] && continue
  [ -d "$f" ] && dpkg-query -S "$f" >/dev/null 2>&1 && continue   # a folder of other packages too
  [ ! -e "$f" ] || fail "$f is left after the purge"
done </tmp/files
echo "ok: apt purge leaves none of the package's $(wc -l </tmp/files) paths but the folders of other packages"
SCRIPT
git -C "$WORK/plovix" add on-the-machine.sh
git -C "$WORK/plovix" -c user.name=test -c user.email=test@localhost commit -qm "What to do on the machine"

set +e
(cd "$WORK/plovix" && bash "$FRESH" 'bash /home/user/plovix/on-the-machine.sh') 2>&1 | tee "$WORK/fresh.log"
status=${PIPESTATUS[0]}
set -e
FRESH_ROOT=$(sed -n 's/^fresh machine (\(.*\)): exit status .*/\1/p' "$WORK/fresh.log" | tail -n1)
[ "$status" -eq 0 ] || fail "the fresh machine ended with status $status"
echo "== The package builds, installs, runs and goes without a trace"
