#!/usr/bin/env bash
# Installs what is missing, builds the game and its disks and starts the launcher kurswirbel:
# the first start installs the game into C:\WIRBEL of the user's drive C:, every start runs
# its KW.BAT. Extra arguments go to the launcher (for example --fullscreen, --mute, --install).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
echo "play: building build/"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target RUN kwinstall kurswirbel disks
exec build/bin/kurswirbel "$@"
