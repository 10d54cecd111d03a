#!/usr/bin/env bash
# The layer check on small trees: an include that runs down passes; one that runs up or to a
# folder beside it fails and is named with its file and line; the layers are read from the
# numbered folders of layers/, and a tree laid out wrongly fails too.
# usage: layers_check.sh SCRIPTS_DIR
set -u
check="$1/layers.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# A small tree of layers like the real one: each source folder with one header.
base() {
  rm -rf "$1"
  local f
  for f in 01-platform/platform 02-fatal/fatal 03-gamedata/gamedata 04-media-tui/media \
    04-media-tui/tui 05-screens/screens 06-rooms/news 06-rooms/pregame 06-rooms/market \
    07-trading/trading 08-game/game 09-shell/shell; do
    mkdir -p "$1/layers/$f"
    echo '#pragma once' >"$1/layers/$f/${f##*/}.h"
  done
}

# expect TREE NAME CODE LINE...: the check on TREE ends with CODE and prints every LINE
expect() {
  local tree=$1 name=$2 code=$3 out got line
  shift 3
  out=$(bash "$check" "$tree" 2>&1)
  got=$?
  if [ "$got" != "$code" ]; then
    echo "FAIL $name: exit $got, expected $code"
    echo "$out"
    failures=$((failures + 1))
    return
  fi
  for line in "$@"; do
    if ! grep -qF "$line" <<<"$out"; then
      echo "FAIL $name: no line \"$line\" in:"
      echo "$out"
      failures=$((failures + 1))
    fi
  done
}

# case: name | file under layers/ | its include lines (\n between) | expected exit | a line the output must hold
cases=(
  "down a layer|06-rooms/market/a.cpp|#include \"gamedata/gamedata.h\"\n#include \"platform/graph.h\"|0|every include runs down"
  "own folder and a header beside it|07-trading/trading/a.cpp|#include \"trading/internal.h\"\n#include \"rules.h\"|0|every include runs down"
  "outside the layers|08-game/game/a.cpp|#include \"tests/support/keyrig.h\"|0|every include runs down"
  "up from the ground|01-platform/platform/a.cpp|#include \"platform/graph.h\"\n#include \"shell/shell.h\"|1|layers/01-platform/platform/a.cpp:2: includes shell/shell.h, which is above it (platform/ stands in layers/01-platform, shell/ in layers/09-shell)"
  "the market reaching for the game|06-rooms/market/a.h|#include \"game/game.h\"|1|layers/06-rooms/market/a.h:1: includes game/game.h, which is above it"
  "a room beside another|06-rooms/news/a.cpp|#include \"pregame/pregame.h\"|1|layers/06-rooms/news/a.cpp:1: includes pregame/pregame.h, which is beside it"
  "an include written with blanks|03-gamedata/gamedata/a.cpp|  #  include \"fatal/fatal.h\"\n # include \"screens/screens.h\"|1|layers/03-gamedata/gamedata/a.cpp:2: includes screens/screens.h, which is above it"
  "an include through layers/|09-shell/shell/a.cpp|#include \"layers/08-game/game/game.h\"|1|layers/09-shell/shell/a.cpp:1: includes layers/08-game/game/game.h through layers/"
  "a system header and one of ours in angle brackets|05-screens/screens/a.cpp|#include <sys/stat.h>\n#include <gamedata/gamedata.h>|0|every include runs down"
  "up in angle brackets|05-screens/screens/a.cpp|#include <game/game.h>|1|layers/05-screens/screens/a.cpp:1: includes game/game.h, which is above it"
  "climbing out of the folder|05-screens/screens/a.cpp|#include \"../../08-game/game/game.h\"|1|layers/05-screens/screens/a.cpp:1: includes ../../08-game/game/game.h through . or .."
  "climbing inside a path|05-screens/screens/a.cpp|#include \"platform/../game/game.h\"|1|layers/05-screens/screens/a.cpp:1: includes platform/../game/game.h through . or .."
)
for c in "${cases[@]}"; do
  IFS='|' read -r name file lines code line <<<"$c"
  tree="$tmp/tree"
  base "$tree"
  printf "%b\n" "$lines" >"$tree/layers/$file"
  expect "$tree" "$name" "$code" "$line"
done

# The number of a layer folder is its place: renumbered, the same include turns from down to up.
tree="$tmp/renumbered"
base "$tree"
echo '#include "news/news.h"' >"$tree/layers/07-trading/trading/a.cpp"
expect "$tree" "before renumbering" 0 "every include runs down"
mv "$tree/layers/06-rooms" "$tree/layers/10-rooms"
expect "$tree" "after renumbering" 1 \
  "layers/07-trading/trading/a.cpp:1: includes news/news.h, which is above it (trading/ stands in layers/07-trading, news/ in layers/10-rooms)"

# A folder of sources in no layer fails, even when its includes are fine; a build folder, a
# folder without sources and the folders outside the layers do not.
tree="$tmp/unplaced"
base "$tree"
mkdir -p "$tree/gadgets" "$tree/build-asan/x" "$tree/notes" "$tree/tests"
echo '#include "market/market.h"' >"$tree/gadgets/a.cpp"
echo '#include "game/game.h"' >"$tree/build-asan/x/a.cpp"
echo 'text' >"$tree/notes/a.md"
echo '#include "shell/shell.h"' >"$tree/tests/a.cpp"
expect "$tree" "unplaced folder" 1 "gadgets/ holds C++ sources but stands in no layer"
out=$(bash "$check" "$tree" 2>&1)
if grep -qE "build-asan|notes|tests" <<<"$out"; then
  echo "FAIL unplaced folder: names a folder it should leave alone:"
  echo "$out"
  failures=$((failures + 1))
fi

# Wrongly laid out layers: a layer folder without its number, a source file loose in a layer
# folder, and one folder name on two layers (an include of it would be ambiguous).
tree="$tmp/laidout"
base "$tree"
mkdir -p "$tree/layers/rooms/extra" "$tree/layers/09-shell/game"
echo '#include "platform/platform.h"' >"$tree/layers/05-screens/loose.cpp"
expect "$tree" "wrongly laid out" 1 "layers/rooms/ is no layer" \
  "layers/05-screens/loose.cpp stands in a layer but in no source folder" \
  "the folder name game/ stands in more than one layer: layers/08-game/game/ layers/09-shell/game/"

# Two faults in two files: both are named, and the count says so.
tree="$tmp/two"
base "$tree"
echo '#include "trading/trading.h"' >"$tree/layers/04-media-tui/tui/a.cpp"
echo '#include "tui/tui.h"' >"$tree/layers/04-media-tui/media/b.cpp"
expect "$tree" "two faults" 1 "layers/04-media-tui/tui/a.cpp:1: includes trading/trading.h" \
  "layers/04-media-tui/media/b.cpp:1: includes tui/tui.h, which is beside it" \
  "layers: 2 include(s) do not run down"

[ "$failures" = 0 ] && echo "layers_check: all cases passed"
exit $((failures > 0))
