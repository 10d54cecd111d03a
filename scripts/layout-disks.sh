#!/usr/bin/env bash
# Lays out build/dist/disk1 (program disk, complete for CGA/Hercules), disk2 (EGA/VGA disk,
# complete for EGA/VGA) and disk3 (picture disk of two-drive EGA/VGA starts).
set -euo pipefail
build=$1
gen=$build/gen
dist=$build/dist
rm -rf "$dist"
mkdir -p "$dist/disk1" "$dist/disk2" "$dist/disk3"

# Every generated file by upper-case name; real outputs win over stand-ins.
declare -A src
for dir in "$gen/standin" "$gen/data" "$gen/pictures" "$gen/music"; do
  [ -d "$dir" ] || continue
  for f in "$dir"/*; do
    [ -f "$f" ] || continue
    name=$(basename "$f" | tr '[:lower:]' '[:upper:]')
    src[$name]=$f
  done
done

put() { cp "${src[$1]}" "$2/$1"; }

# The programs as DOS names them, files that INSTALL copies; the launcher never runs them but
# starts its own RUN and INSTALL where DOS would find these.
cp "$build/bin/RUN" "$dist/disk1/RUN.EXE"
cp "$build/bin/INSTALL" "$dist/disk1/INSTALL.EXE"
for name in "${!src[@]}"; do
  case "$name" in
    *.DAT|*.TXT) put "$name" "$dist/disk1"; put "$name" "$dist/disk2" ;;
    # The music is read from the program drive, which holds disk2 in EGA/VGA floppy starts.
    *.CMS) put "$name" "$dist/disk1"; put "$name" "$dist/disk2" ;;
    *.CGA) put "$name" "$dist/disk1" ;;
    *.EGA) put "$name" "$dist/disk2" ;;
    *.PIC) put "$name" "$dist/disk2"; put "$name" "$dist/disk3" ;;
  esac
done
[ -n "${src[REAKT.EGA]:-}" ] && put REAKT.EGA "$dist/disk3"
echo "disks: $(ls "$dist/disk1" | wc -l) + $(ls "$dist/disk2" | wc -l) + $(ls "$dist/disk3" | wc -l) files in $dist"
