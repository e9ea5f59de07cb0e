#!/usr/bin/env bash
# Keeps the user manual true to the program: every message the program shows
# is explained, and every picture is shown, present and at the screen's size.
# Usage: tests/install/test_docs.sh path/to/source
set -euo pipefail
SRC=$(realpath "${1:?usage: $0 path/to/source}")
MANUAL="$SRC/docs/manual.md"

fail() { echo "FAIL: $*" >&2; exit 1; }

# The messages as the program writes them (%s: the file name it names) and as
# the manual quotes them.
messages=(
  "')' expected !|')' expected !"
  "'(' expected !|'(' expected !"
  "Syntax error !|Syntax error !"
  "Unknown Character !|Unknown Character !"
  "Unknown Function !|Unknown Function !"
  "You must have 'x(t)=t'.|You must have 'x(t)=t'."
  "Undefined function.|Undefined function."
  "Impossible to write on the disk.|Impossible to write on the disk."
  "Library saved as: %s|Library saved as: PLX-15.DAT"
  "Cannot write %s|Cannot write PLX-15.DAT"
  "Image saved as: %s|Image saved as: PLOVIX.BMP"
  "Cannot create %s|Cannot create PLOVIX.BMP"
  "Error writing %s|Error writing PLOVIX.BMP"
)
for m in "${messages[@]}"; do
  in_code=${m%%|*} in_manual=${m#*|}
  grep -rqF "\"$in_code\"" "$SRC/src" || fail "the program no longer shows \"$in_code\": update the manual and this list"
  grep -qF "\"$in_manual\"" "$MANUAL" || fail "the manual does not explain \"$in_manual\""
done
# A message box with a text of its own that the list above does not know.
while IFS= read -r text; do
  known=0
  for m in "${messages[@]}"; do [ "${m%%|*}" = "$text" ] && known=1; done
  [ "$known" -eq 1 ] || fail "the program shows \"$text\", which the manual does not explain"
done < <(grep -rhoE 'MSG_BOX\("[^"]*"' "$SRC/src" | sed 's/^MSG_BOX("//; s/"$//')
echo "ok: the manual explains every message of the program"

shown=$(grep -oE 'images/[a-z-]+\.png' "$MANUAL" | sort -u)
for f in "$SRC"/docs/images/*.png; do
  grep -qx "images/$(basename "$f")" <<<"$shown" || fail "docs/images/$(basename "$f") is not shown in the manual"
done
for picture in $shown screenshot.png; do   # screenshot.png: the README's
  file="$SRC/docs/$picture"
  [ -f "$file" ] || fail "docs/$picture is shown but does not exist"
  size=$(identify -format '%wx%h' "$file") || fail "docs/$picture is not an image"
  [ "$size" = 640x480 ] || fail "docs/$picture is $size, not the screen's 640x480"
done
echo "ok: every picture is shown, present and 640x480"

# Every link to a section of the manual, from the manual and the README, leads
# to a heading.
anchors=$(grep -E '^#{1,4} ' "$MANUAL" | sed -E 's/^#+ //' | tr 'A-Z' 'a-z' \
  | sed -E 's/[^a-z0-9 -]//g; s/ /-/g')
for link in $(cat "$MANUAL" "$SRC/README.md" | grep -oE '\((docs/manual\.md)?#[a-z0-9-]+\)' | sed -E 's/.*#//; s/\)$//' | sort -u); do
  grep -qx "$link" <<<"$anchors" || fail "the link #$link leads to no heading of the manual"
done
echo "ok: every link into the manual leads to a heading"
