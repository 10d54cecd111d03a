#!/usr/bin/env bash
# The layers of the source tree and the check that every #include runs down. The layers are the
# numbered folders of layers/, the ground first (layers/01-platform, layers/02-fatal, ...); the
# source folders inside one (layers/06-rooms/news, layers/06-rooms/market, ...) are on that layer
# and know nothing of each other. A file may include its own folder and the folders of lower
# layers only, never a folder of its own layer or of one above. Every layer folder is on the
# include path, so an include names the source folder alone: "game/game.h".
# Fails, naming each, on an include that runs up or beside, on an include through layers/, on a
# folder of sources that stands in no layer, on a source folder name used twice, and on an
# include that climbs with `..` (it could reach any folder past the check).
# usage: layers.sh [ROOT]   (ROOT: the source tree, by default the one this script is in)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# The folders of `outside` stand outside the layers: they may include what they test.
outside='tests bench fuzz'

cd "$root"
faults=0
# "level folder path" per source folder, the ground first.
table=''
level=0
for layer in layers/*/; do
  layer=${layer%/}
  if ! [[ ${layer#layers/} =~ ^([0-9][0-9])-[a-z0-9-]+$ ]]; then
    echo "$layer/ is no layer: a layer folder is named NN-name (two digits, the ground first)"
    faults=$((faults + 1))
    continue
  fi
  level=$((10#${BASH_REMATCH[1]}))
  for f in "$layer"/*; do
    [ -e "$f" ] || continue
    if [ -d "$f" ]; then
      table+="$level ${f##*/} $f"$'\n'
    elif [[ $f == *.cpp || $f == *.h ]]; then
      echo "$f stands in a layer but in no source folder: put it into a folder of the layer"
      faults=$((faults + 1))
    fi
  done
done
for name in $(awk 'NF { print $2 }' <<<"$table" | sort | uniq -d); do
  echo "the folder name $name/ stands in more than one layer: $(awk -v n="$name" '$2 == n { printf "%s/ ", $3 }' <<<"$table")"
  faults=$((faults + 1))
done

# A folder of C++ sources beside layers/ would escape the check.
for dir in */; do
  dir=${dir%/}
  case " layers $outside " in *" $dir "*) continue ;; esac
  case "$dir" in build*) continue ;; esac
  if [ -n "$(find "$dir" \( -name '*.cpp' -o -name '*.h' \) -print -quit)" ]; then
    echo "$dir/ holds C++ sources but stands in no layer: move it into a folder of layers/"
    faults=$((faults + 1))
  fi
done

# Every include of the layered folders, quoted or in angle brackets, as "file:line:text".
# shellcheck disable=SC2046
includes=$(grep -rn --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' \
  $(awk 'NF { print $3 }' <<<"$table") /dev/null 2>/dev/null || true)

echo "$includes" | awk -v table="$table" -v faults="$faults" '
BEGIN {
    n = split(table, rows, "\n")
    for (i = 1; i <= n; i++) {
        if (split(rows[i], f, " ") < 3) continue
        layer[f[2]] = f[1]; place[f[2]] = f[3]; sub(/\/[^\/]*$/, "", place[f[2]])
    }
    bad = 0
}
$0 != "" {
    split($0, parts, ":"); file = parts[1]; line = parts[2]
    split(file, path, "/"); from = path[3]
    text = $0; sub(/^[^"<]*["<]/, "", text); sub(/[">].*$/, "", text)
    if (text ~ /(^|\/)\.\.?(\/|$)/) {
        printf "%s:%s: includes %s through . or ..; name the source folder alone\n", file, line, text
        bad++; next
    }
    if (index(text, "/") == 0) next          # a header beside the file
    split(text, target, "/"); to = target[1]
    if (to == "layers") {
        printf "%s:%s: includes %s through layers/; name the source folder alone\n", file, line, text
        bad++; next
    }
    if (!(to in layer) || to == from) next   # outside the layers, or its own folder
    if (layer[to] + 0 >= layer[from] + 0) {
        what = layer[to] == layer[from] ? "beside it" : "above it"
        printf "%s:%s: includes %s, which is %s (%s/ stands in %s, %s/ in %s)\n", \
            file, line, text, what, from, place[from], to, place[to]
        bad++
    }
}
END {
    if (bad > 0)
        printf "layers: %d include(s) do not run down; the layers are the numbered folders of layers/\n", bad
    if (bad > 0 || faults > 0) exit 1
}'
echo "layers: every include runs down"
