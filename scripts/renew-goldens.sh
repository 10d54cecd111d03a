#!/usr/bin/env bash
# Renews the golden screens after an intended change of a screen: builds, runs every test that
# takes golden shots with KW_RENEW_GOLDENS=1 (each rewrites its set in tests/goldens/), and drops
# the stored pictures no set names any more. Look at the changed pictures (git status
# tests/goldens) before committing them. Usage: scripts/renew-goldens.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$jobs"

# Sets are written anew, so that a set whose test is gone does not stay behind.
rm -f tests/goldens/*.txt
areas=$(grep -l 'goldens::Set' tests/*_tests.cpp | sed 's|tests/\(.*\)_tests.cpp|\1|')
pids=()
for area in $areas; do
  KW_RENEW_GOLDENS=1 "$build/bin/test_$area" --gtest_brief=1 >"$build/renew-$area.log" 2>&1 &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
if [ "$failed" != 0 ]; then
  echo "renew-goldens: a test failed while renewing (logs: $build/renew-*.log)" >&2
fi

# Pictures no set refers to.
referenced=$(cat tests/goldens/*.txt | awk '!/^#/ {print $3}' | sort -u)
for png in tests/goldens/png/*.png; do
  [ -e "$png" ] || continue
  digest=$(basename "$png" .png)
  if ! grep -qx "$digest" <<<"$referenced"; then
    rm -f "$png"
  fi
done
git status --short tests/goldens
exit "$failed"
