#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer + UBSan) in build-fuzz/ and
# runs them all in parallel for SECONDS each (default 60), starting from seed corpora made of the
# shipped files and the targets' own seeds. Prints executions and findings per target; exits 1
# when any target found something (the reproducer stays in build-fuzz/findings/<target>/).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=$(nproc 2>/dev/null || echo 2)
bash scripts/deps.sh >/dev/null

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_FUZZ=ON \
  -DKW_TESTS=OFF -DKW_BENCH=OFF -DKW_WINDOW=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" >/dev/null

out=build-fuzz/fuzzing
rm -rf "$out"
mkdir -p "$out"
dist=build-fuzz/dist
src=fuzz/corpus

# Seed corpora: committed seeds, shipped files, and the seeds the targets write themselves.
seed() {  # seed TARGET FILE [PREFIX-BYTE-HEX]
  local dir="$out/$1/corpus"
  mkdir -p "$dir"
  if [ $# -ge 3 ]; then
    { printf "\\x$3"; cat "$2"; } >"$dir/$3-$(basename "$2")"
  else
    cp "$2" "$dir/"
  fi
}
for t in build-fuzz/bin/fuzz_*; do
  name=${t##*/fuzz_}
  mkdir -p "$out/$name/corpus" "$out/$name/findings"
  [ -d "$src/$name" ] && cp "$src/$name"/* "$out/$name/corpus/"
  KW_FUZZ_SEEDS="$out/$name/corpus" "$t" -runs=0 "$out/$name/corpus" >/dev/null 2>&1 || true
done
for f in "$dist"/disk2/*.EGA "$dist"/disk2/*.PIC; do seed picture "$f" 00; done
for f in "$dist"/disk1/*.CGA; do seed picture "$f" 02; seed picture "$f" 03; done
for f in "$dist"/disk1/SEITE*.DAT; do seed infopages "$f"; done
seed music "$dist/disk1/MB.CMS"
{ head -c 100 /dev/zero; cat "$dist/disk1/AKTIERUN.DAT"; } >"$out/movers/corpus/shipped"
i=0
for f in shares media news glossary questions; do
  seed kwdata "content/$f.txt" "0$i"
  i=$((i + 1))
done
seed kwdata content/pages/SEITE01.txt 05
for t in news infoscreen entrytest; do
  [ -x "build-fuzz/bin/fuzz_$t" ] || continue
  KW_FUZZ_SEEDS="$out/$t/corpus" "build-fuzz/bin/fuzz_$t" -runs=0 "$out/$t/corpus" >/dev/null 2>&1 || true
done

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1
for t in build-fuzz/bin/fuzz_*; do
  name=${t##*/fuzz_}
  (cd "$out/$name" && "../../bin/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
     -timeout=25 -rss_limit_mb=2048 -artifact_prefix=findings/ corpus >log.txt 2>&1 || true) &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
done
wait

status=0
printf '%-12s %14s %10s\n' target executions findings
for t in build-fuzz/bin/fuzz_*; do
  name=${t##*/fuzz_}
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/$name/log.txt" | awk '{print $2}' | tail -1)
  found=$(find "$out/$name/findings" -type f | wc -l)
  printf '%-12s %14s %10s\n' "$name" "${runs:-?}" "$found"
  if [ "$found" -gt 0 ] || [ -z "$runs" ]; then
    status=1
    echo "  see $out/$name/log.txt" >&2
  fi
done
exit $status
