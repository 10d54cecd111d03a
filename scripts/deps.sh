#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the window and the web edition need (only
# the missing ones). strace: the power-loss test reads which calls a save makes.
set -euo pipefail
pkgs=(build-essential cmake libsdl2-dev libpng-dev zlib1g-dev googletest libgtest-dev
      libbenchmark-dev console-data xvfb xauth xdotool x11-utils x11-apps libx11-dev openbox clang
      libclang-rt-14-dev pandoc emscripten nodejs node-acorn chromium python3
      zip unzip strace)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "deps: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
else
  echo "deps: all Debian packages present"
fi
