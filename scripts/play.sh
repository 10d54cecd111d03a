#!/usr/bin/env bash
# Installs what is missing, builds the game, puts the disks onto drive C: in the user's data folder
# and starts RUN HD C VGA in a window. Extra arguments go to RUN (for example --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
echo "play: building build/"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target RUN kwinstall kurswirbel disks
data=${XDG_DATA_HOME:-$HOME/.local/share}/kurswirbel
drive=$data/C
mkdir -p "$drive"
echo "play: copying the disks onto drive C: ($drive)"
# The game files (saved game, depots) already on C: stay; the distribution files are refreshed.
cp -r build/dist/disk1/. "$drive"/
cp -r build/dist/disk2/. "$drive"/
echo "play: starting RUN HD C VGA"
exec build/bin/RUN --drive "C=$drive" --cwd 'C:\' "$@" HD C VGA
