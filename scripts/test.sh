#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then the same tests again in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer, and the web edition's tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "test: the includes run down the layers"
bash scripts/layers.sh

echo "test: building build/ (release with debug info)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
echo "test: running the tests in build/"
(cd build && ctest --output-on-failure -j "$jobs")

echo "test: building build-asan/ (AddressSanitizer + UBSan)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKW_SANITIZE=ON -DKW_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
echo "test: running the tests in build-asan/"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs")
echo "test: a few seconds of every fuzz target (build-fuzz/, clang)"
bash scripts/fuzz.sh 3
echo "test: building build-web/ (WebAssembly) and running its tests"
bash scripts/web.sh --build
(cd build-web && ctest --output-on-failure -j "$jobs")
echo "test: all passed"
