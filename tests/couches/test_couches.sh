#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a higher layer.
# Usage: test_couches.sh <src folder> <layer>...   (the layers lowest first,
# as the top CMakeLists.txt lists them)
set -euo pipefail
src=$1
shift
declare -A rang
n=0
for couche in "$@"; do
  rang[$couche]=$n
  n=$((n + 1))
done

fautes=0
for couche in "$@"; do
  for fichier in "$src/$couche"/*.cpp "$src/$couche"/*.h; do
    [ -e "$fichier" ] || continue
    # Every quoted include of the form "layer/header".
    while IFS=: read -r ligne cible; do
      inclus=${cible%%/*}
      [ -n "${rang[$inclus]+x}" ] || continue
      if [ "${rang[$inclus]}" -gt "${rang[$couche]}" ]; then
        echo "${fichier#"$src"/}:$ligne: layer $couche includes $cible of the higher layer $inclus"
        fautes=$((fautes + 1))
      fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$fichier" |
             sed 's|^\([0-9]*\):[^"]*"\([^"]*\)".*|\1:\2|' || true)
  done
done
# A folder under src/ that is no layer would escape the check.
for dossier in "$src"/*/; do
  nom=$(basename "$dossier")
  if [ -z "${rang[$nom]+x}" ]; then
    echo "src/$nom is in no layer"
    fautes=$((fautes + 1))
  fi
done
[ "$fautes" -eq 0 ] && echo "every include points to the same or a lower layer"
[ "$fautes" -eq 0 ]
