#!/usr/bin/env bash
# cmake --install into a fresh prefix: the launcher and its programs, disks, desktop entry, icon
# manual page and Spielanleitung land where the desktop looks for them, and the installed launcher finds its
# disks there.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
p=$work/prefix
for f in bin/kurswirbel libexec/kurswirbel/RUN libexec/kurswirbel/INSTALL \
         share/kurswirbel/disk1/RUN.EXE share/kurswirbel/disk1/INSTALL.EXE \
         share/kurswirbel/disk2/TITLE.EGA share/kurswirbel/disk3 \
         share/applications/kurswirbel.desktop share/icons/hicolor/256x256/apps/kurswirbel.png \
         share/icons/hicolor/64x64/apps/kurswirbel.png share/icons/hicolor/48x48/apps/kurswirbel.png \
         share/man/man6/kurswirbel.6 share/doc/kurswirbel/spielanleitung.html; do
  [ -e "$p/$f" ] || { echo "missing $f"; exit 1; }
done
for f in bin/kurswirbel libexec/kurswirbel/RUN libexec/kurswirbel/INSTALL; do
  [ -x "$p/$f" ] || { echo "$f is not executable"; exit 1; }
done
# Each icon is a square PNG of its folder's size (width and height at bytes 16 and 20).
for size in 256 64 48; do
  dims=$(od -An -tu1 -j16 -N8 "$p/share/icons/hicolor/${size}x${size}/apps/kurswirbel.png" |
    awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || { echo "icon ${size}x${size} is $dims"; exit 1; }
done
grep -qx "Exec=kurswirbel" "$p/share/applications/kurswirbel.desktop"
grep -qx "Icon=kurswirbel" "$p/share/applications/kurswirbel.desktop"
grep -q '^\.TH KURSWIRBEL 6' "$p/share/man/man6/kurswirbel.6"
grep -q 'share/doc/kurswirbel/spielanleitung\.html' "$p/share/man/man6/kurswirbel.6" ||
  { echo "the manual page does not point to the Spielanleitung"; exit 1; }

# kurswirbel --manual opens the installed Spielanleitung with the desktop's opener.
mkdir -p "$work/opener"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/opened.txt"\n' "$work" >"$work/opener/xdg-open"
chmod +x "$work/opener/xdg-open"
PATH=$work/opener:$PATH "$p/bin/kurswirbel" --manual >"$work/manual.txt" 2>&1 ||
  { cat "$work/manual.txt"; echo "kurswirbel --manual failed"; exit 1; }
[ "$(cat "$work/opened.txt")" = "$p/share/doc/kurswirbel/spielanleitung.html" ] ||
  { cat "$work/manual.txt"; echo "--manual opened '$(cat "$work/opened.txt")'"; exit 1; }

# The installed launcher, far from the build tree, installs the game from the prefix's disks.
printf 'wait:20000 Esc\n' >"$work/keys.txt"
XDG_DATA_HOME=$work/data "$p/bin/kurswirbel" --headless --keys "$work/keys.txt" >"$work/out.txt" 2>&1 ||
  { cat "$work/out.txt"; echo "the installed launcher failed"; exit 1; }
cmp "$p/share/kurswirbel/disk1/RUN.EXE" "$work/data/kurswirbel/C/WIRBEL/RUN.EXE" ||
  { cat "$work/out.txt"; echo "RUN.EXE was not installed from the prefix"; exit 1; }
# The game ran from libexec: the installed RUN.EXE stays a data file without a run bit.
[ ! -x "$work/data/kurswirbel/C/WIRBEL/RUN.EXE" ] ||
  { echo "the installed RUN.EXE was made executable"; exit 1; }
echo "installed tree complete; the launcher installed the game from $p/share/kurswirbel"
