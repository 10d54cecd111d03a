#!/usr/bin/env bash
# The layers of the source tree, from the ground up, and the check that every #include runs
# down: a file may include its own folder and the folders of lower layers only, never a folder
# of its own layer or of one above. Prints every include that breaks this and fails then.
# usage: layers.sh [ROOT]   (ROOT: the source tree, by default the one this script is in)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# One layer a line, the ground first; folders on one line know nothing of each other.
# The folders of `outside` stand outside the layers: they may include what they test.
outside='tests bench fuzz'
layers='
platform
fatal
gamedata
media tui
screens
news pregame portfolio market install
trading
game
shell
tools
pictures
apps
'

cd "$root"
folders=$(echo $layers)

# A folder of C++ sources that stands nowhere would escape the check.
unplaced=0
for dir in */; do
  dir=${dir%/}
  case " $folders $outside " in *" $dir "*) continue ;; esac
  case "$dir" in build*) continue ;; esac
  if [ -n "$(find "$dir" \( -name '*.cpp' -o -name '*.h' \) -print -quit)" ]; then
    echo "$dir/ holds C++ sources but stands in no layer: add it to the table in scripts/layers.sh"
    unplaced=$((unplaced + 1))
  fi
done
# Every quoted include of the layered folders, as "file:line:text".
# shellcheck disable=SC2086
includes=$(grep -rn --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
  $(for f in $folders; do [ -d "$f" ] && echo "$f"; done) 2>/dev/null || true)

echo "$includes" | awk -v layers="$layers" '
BEGIN {
    n = split(layers, rows, "\n"); level = 0
    for (i = 1; i <= n; i++) {
        if (rows[i] == "") continue
        level++; split(rows[i], names, " ")
        for (k in names) layer[names[k]] = level
    }
    bad = 0
}
$0 != "" {
    split($0, parts, ":"); file = parts[1]; line = parts[2]
    split(file, path, "/"); from = path[1]
    text = $0; sub(/^[^"]*"/, "", text); sub(/".*$/, "", text)
    if (index(text, "/") == 0) next          # a header beside the file
    split(text, target, "/"); to = target[1]
    if (!(to in layer) || to == from) next   # outside the layers, or its own folder
    if (layer[to] >= layer[from]) {
        what = layer[to] == layer[from] ? "beside it" : "above it"
        printf "%s:%s: includes %s, which is %s (%s/ is layer %d, %s/ layer %d)\n", \
            file, line, text, what, from, layer[from], to, layer[to]
        bad++
    }
}
END {
    if (bad > 0) {
        printf "layers: %d include(s) do not run down; see the layer table in scripts/layers.sh\n", bad
        exit 1
    }
}'
[ "$unplaced" = 0 ] || exit 1
echo "layers: every include runs down"
