#!/usr/bin/env bash
# The web build's programs, run in node on the host's files, give the same exit code, standard
# output, text log, drive files and printouts as the native programs for the same key scripts:
# the backends stay one program.
set -euo pipefail
bin=$1      # the web build's bin/ (RUN-node.js, INSTALL-node.js)
native=$2   # the native build (bin/RUN, bin/INSTALL, dist/)
data=$(cd "$(dirname "$0")" && pwd)/data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dist=$native/dist

# An installation as INSTALL makes it, without the program files (the tests do not start them).
installed() {
  mkdir -p "$1"
  case $2 in
    VGA) cp "$dist/disk2/"* "$1/"; cp "$dist/disk1/MELDUNG.TXT" "$1/" ;;
    CGA) cp "$dist/disk1/"* "$1/"; rm -f "$1/RUN.EXE" "$1/INSTALL.EXE" ;;
  esac
}

# run NAME EDITION PROGRAM KEYS [platform options and DOS parameters, with @ for the run folder]
run() {
  local name=$1 edition=$2 program=$3 keys=$4
  shift 4
  local dir=$work/$name/$edition
  mkdir -p "$dir/printer"
  local args=()
  for a in "$@"; do args+=("${a//@/$dir}"); done
  local cmd
  if [ "$edition" = native ]; then
    cmd=("$native/bin/$program")
  else
    cmd=(node --no-experimental-fetch "$bin/$program-node.js")
  fi
  set +e
  (cd "$dir" && "${cmd[@]}" --headless --keys "$data/$keys" --textlog "$dir/textlog.txt" \
    --printer "$dir/printer" "${args[@]}" >"$dir/stdout.txt" 2>"$dir/stderr.txt")
  echo $? >"$dir/exit.txt"
  set -e
}

compare() {
  local name=$1
  if ! diff -r "$work/$name/native" "$work/$name/web" >"$work/$name.diff"; then
    echo "FAIL $name: the web build differs from the native one"
    head -40 "$work/$name.diff"
    return 1
  fi
  [ -s "$work/$name/native/textlog.txt" ] || { echo "FAIL $name: no text log"; return 1; }
  echo "ok $name (exit $(cat "$work/$name/native/exit.txt"))"
}

fail=0
for edition in native web; do
  installed "$work/game-vga/$edition/C" VGA
  run game-vga $edition RUN game.keys --drive C=@/C HD C VGA
  installed "$work/game-cga/$edition/C" CGA
  run game-cga $edition RUN game.keys --drive C=@/C HD C CGA
  installed "$work/manager/$edition/C" VGA
  run manager $edition RUN manager.keys --drive C=@/C HD C VGA
  mkdir -p "$work/install/$edition/C"
  run install $edition INSTALL install.keys --drive "A=$dist/disk1,$dist/disk2" --drive C=@/C \
    --cwd 'A:\'
done
for name in game-vga game-cga manager install; do
  compare $name || fail=1
done
# What the runs must have done at all, so that two equally broken runs do not pass.
for f in game-vga/native/C/SPIELER.DAT game-vga/native/C/STEUERNG.DAT \
         game-vga/native/C/AKTIEN-1.DAT game-cga/native/C/SPIELER.DAT \
         manager/native/C/DEPOT1/BENUTZER.DAT manager/native/printer/LPT1-0001.PRN \
         install/native/C/WIRBEL/KW.BAT; do
  [ -s "$work/$f" ] || { echo "FAIL: the run left no $f"; fail=1; }
done
for name in game-vga game-cga manager install; do
  [ "$(cat "$work/$name/native/exit.txt")" = 0 ] || { echo "FAIL $name: exit code $(cat "$work/$name/native/exit.txt")"; fail=1; }
done
exit $fail
