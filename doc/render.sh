#!/usr/bin/env bash
# Renders the manual's pictures: runs RUN headless with every key script of doc/bilder on a
# fresh drive C: holding the distribution disks, and keeps the shots. A script names the DOS
# parameters in its line "# RUN: HD C VGA"; it must end the program itself (exit code 0). A
# script with the line "# GAME: boards" starts on the saved game that `kwmanual game` writes.
# usage: render.sh RUN DIST KEYS_DIR OUT_DIR KWMANUAL
set -euo pipefail
run=$1
dist=$2
keys=$3
out=$4
kwmanual=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
mkdir -p "$out"
for script in "$keys"/*.keys; do
  name=$(basename "$script" .keys)
  read -r -a params <<<"$(sed -n 's/^# RUN: //p' "$script" | head -n 1)"
  [ ${#params[@]} = 3 ] || { echo "$script: no line '# RUN: HD C CARD'" >&2; exit 1; }
  mkdir -p "$work/$name/C"
  cp -r "$dist/disk1/." "$work/$name/C/"
  case "${params[2]}" in
    VGA | EGA) cp -r "$dist/disk2/." "$work/$name/C/" ;;
  esac
  if grep -q '^# GAME: boards' "$script"; then
    "$kwmanual" game "$work/$name/C"
  fi
  rc=0
  "$run" --headless --seed 7 --keys "$script" --shots "$work/$name/shots" \
    --drive "C=$work/$name/C" --cwd 'C:\' "${params[@]}" >"$work/$name/out.txt" 2>&1 || rc=$?
  if [ "$rc" != 0 ]; then
    cat "$work/$name/out.txt" >&2
    kept=$out/failed-$name
    mkdir -p "$kept"
    cp "$work/$name/shots/"* "$kept/" 2>/dev/null || true
    echo "$script: RUN ended with $rc: the script no longer plays through (a screen, a key or" >&2
    echo "the content changed?); its shots so far, exhausted.png last, are in $kept" >&2
    exit 1
  fi
  cp "$work/$name/shots/"*.png "$out/"
done
