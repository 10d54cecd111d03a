#!/usr/bin/env bash
# The layer check on small trees: an include that runs down passes; one that runs up or to a
# folder beside it fails and is named with its file and line.
# usage: layers_check.sh SCRIPTS_DIR
set -u
check="$1/layers.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# case: name | file | its include lines (\n between) | expected exit | a line the output must hold
cases=(
  "down a layer|market/a.cpp|#include \"gamedata/gamedata.h\"\n#include \"platform/graph.h\"|0|every include runs down"
  "own folder and a header beside it|trading/a.cpp|#include \"trading/internal.h\"\n#include \"rules.h\"|0|every include runs down"
  "outside the layers|game/a.cpp|#include \"tests/support/keyrig.h\"|0|every include runs down"
  "up from the ground|platform/a.cpp|#include \"platform/graph.h\"\n#include \"shell/shell.h\"|1|platform/a.cpp:2: includes shell/shell.h, which is above it"
  "the market reaching for the game|market/a.h|#include \"game/game.h\"|1|market/a.h:1: includes game/game.h, which is above it"
  "a room beside another|news/a.cpp|#include \"pregame/pregame.h\"|1|news/a.cpp:1: includes pregame/pregame.h, which is beside it"
  "an include written with blanks|gamedata/a.cpp|  #  include \"fatal/fatal.h\"\n # include \"screens/screens.h\"|1|gamedata/a.cpp:2: includes screens/screens.h, which is above it"
)

for c in "${cases[@]}"; do
  IFS='|' read -r name file lines code expect <<<"$c"
  tree="$tmp/tree"
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf "%b\n" "$lines" >"$tree/$file"
  out=$(bash "$check" "$tree" 2>&1)
  got=$?
  if [ "$got" != "$code" ]; then
    echo "FAIL $name: exit $got, expected $code"
    echo "$out"
    failures=$((failures + 1))
  elif ! grep -qF "$expect" <<<"$out"; then
    echo "FAIL $name: no line \"$expect\" in:"
    echo "$out"
    failures=$((failures + 1))
  fi
done

# A folder of sources in no layer fails, even when its includes are fine; a build folder and a
# folder without sources do not.
tree="$tmp/unplaced"
mkdir -p "$tree/gadgets" "$tree/build-asan/x" "$tree/notes" "$tree/market"
echo '#include "market/market.h"' >"$tree/gadgets/a.cpp"
echo '#include "game/game.h"' >"$tree/build-asan/x/a.cpp"
echo 'text' >"$tree/notes/a.md"
echo '#include "gamedata/gamedata.h"' >"$tree/market/a.cpp"
out=$(bash "$check" "$tree" 2>&1)
code=$?
if [ "$code" != 1 ] || ! grep -qF "gadgets/ holds C++ sources but stands in no layer" <<<"$out" ||
  grep -qE "build-asan|notes" <<<"$out"; then
  echo "FAIL unplaced folder: exit $code, output:"
  echo "$out"
  failures=$((failures + 1))
fi

# Two faults in two files: both are named, and the count says so.
tree="$tmp/two"
mkdir -p "$tree/tui" "$tree/media"
echo '#include "trading/trading.h"' >"$tree/tui/a.cpp"
echo '#include "tui/tui.h"' >"$tree/media/b.cpp"
out=$(bash "$check" "$tree" 2>&1)
for line in "tui/a.cpp:1: includes trading/trading.h" "media/b.cpp:1: includes tui/tui.h, which is beside it" \
  "layers: 2 include(s) do not run down"; do
  if ! grep -qF "$line" <<<"$out"; then
    echo "FAIL two faults: no line \"$line\" in:"
    echo "$out"
    failures=$((failures + 1))
  fi
done

[ "$failures" = 0 ] && echo "layers_check: all cases passed"
exit $((failures > 0))
