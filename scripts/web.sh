#!/usr/bin/env bash
# Installs what is missing, builds the web edition into build-web/ (the disks come from a native
# build in build/) and serves its page on localhost, printing the address. --build: build only.
# --port N: serve on port N (default 8080, or the next free one).
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port=8080
while [ $# -gt 0 ]; do
  case $1 in
    --build) serve=0 ;;
    --port) port=$2; shift ;;
    *) echo "usage: scripts/web.sh [--build] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "web: building build/ (the disks and the manual)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(RUN kwinstall disks)
# The manual, where the build makes one, is served beside the page.
if cmake --build build --target help | grep -qw manual; then
  targets+=(manual)
fi
cmake --build build -j "$jobs" --target "${targets[@]}"

# Debian's nodejs does not search the folder where Debian puts node modules; em++ needs acorn.
if [ -z "${NODE_PATH:-}" ]; then
  NODE_PATH=$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn$')")
  export NODE_PATH
fi
# Debian's emscripten brings its libraries built and frozen: the build only reads them.
echo "web: building build-web/ (WebAssembly)"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DKW_NATIVE_BUILD="$PWD/build" >/dev/null
cmake --build build-web -j "$jobs"
[ $serve = 1 ] || exit 0

page=build-web/page
[ -f "$page/index.html" ] || { echo "web: no page in $page" >&2; exit 1; }
until python3 -c "import socket; socket.socket().bind(('127.0.0.1', $port))" 2>/dev/null; do
  port=$((port + 1))
done
echo "web: Kurswirbel im Browser: http://localhost:$port/ (Strg+C beendet den Server)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port"
