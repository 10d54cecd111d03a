#!/usr/bin/env bash
# CPU use of RUN in the window while the trade grid waits for a key (its selection clock runs),
# under a virtual X display: bash bench/grid_idle_cpu.sh build/bin build/dist [VGA|CGA]
# Prints the share of one core used in the grid: the median of five one-second samples.
set -euo pipefail
bin=$(realpath "$1")
dist=$(realpath "$2")
card=${3:-VGA}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash ${KW_TRACE:+-x} "$0" "$@"
fi
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/C" "$work/printer"
cp -r "$dist/disk1/." "$dist/disk2/." "$work/C/"
cp "$work/C/AKTIERUN.DAT" "$work/C/AKTIEN-1.DAT"
# A game of one player with 20000 DM before its first turn (control and player record bytes).
python3 - "$work/C" <<'PY'
import struct, sys, math
def real48(x):
    if x == 0: return bytes(6)
    m, e = math.frexp(abs(x))          # x = m * 2^e, 0.5 <= m < 1
    frac = round((m * 2 - 1) * 2**39)
    b = bytearray(6); b[0] = e - 1 + 129
    b[1:5] = struct.pack('<I', frac & 0xFFFFFFFF); b[5] = (frac >> 32) & 0x7F
    if x < 0: b[5] |= 0x80
    return bytes(b)
d = sys.argv[1]
ctl = bytes([1, 10, 0, 0]) + b''.join(real48(v) for v in (400.0, 1.7, 100.0, 5230.0, 50.0, 14280.0))
open(d + '/STEUERNG.DAT', 'wb').write(ctl)
p = bytearray(1452)
p[0] = 4; p[1:5] = b'Anna'
p[11:17] = real48(20000.0); p[17:23] = real48(20000.0)
for j in range(50):
    p[101 + j * 27 + 21:101 + j * 27 + 27] = real48(1.0)
open(d + '/SPIELER.DAT', 'wb').write(bytes(p))
PY
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
"$bin/RUN" --mute --seed 7 --drive "C=$work/C" --cwd 'C:\' --printer "$work/printer" HD C "$card" &
pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --name '^Kurswirbel$' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "no window appeared"; exit 1; }
key() { xdotool windowfocus --sync "$win" 2>/dev/null || true; xdotool key --window "$win" "$@" 2>/dev/null || { echo "the window took no key"; exit 1; }; }
sleep 17            # the intro, then the main menu
key 1; sleep 1      # the game: the resume question
key j; sleep 3      # the first news item
key F10; sleep 5    # the trading screen
key Return; sleep 1     # buy: the trade grid opens and waits
# CPU time in nanoseconds from the scheduler's account of the process's threads, over five
# one-second samples (the grid gives up after ten seconds of selection time).
cpu() { cat /proc/$pid/task/*/schedstat | awk '{ n += $1 } END { printf "%.0f", n }'; }
samples=""
for _ in 1 2 3 4 5; do
  t0=$(cpu); s0=$(date +%s.%N)
  sleep 1
  t1=$(cpu); s1=$(date +%s.%N)
  samples="$samples $(awk -v t0="$t0" -v t1="$t1" -v a="$s0" -v b="$s1" 'BEGIN { printf "%.2f", 100 * (t1 - t0) / 1e9 / (b - a) }')"
done
# Proof that the grid was open: buy one share of the first cell, leave, quit with saving.
key Down; key Return; sleep 0.3; key 1; key Return; sleep 0.5
key Escape; sleep 0.3; key Escape; sleep 3
key Escape; sleep 1; key j; sleep 2
# RUN ends on the key press, so sending the key release may find the window gone.
xdotool key --window "$win" Escape 2>/dev/null || true
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
held=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(); print(struct.unpack('<i', d[101:105])[0])" "$work/C/SPIELER.DAT")
[ "$held" = 1 ] || { echo "the trade grid was not open: share 1 held $held"; exit 1; }
median=$(echo $samples | tr ' ' '\n' | sort -n | sed -n 3p)
echo "RUN $card: $median % of a core while the trade grid waits (median of five seconds:$samples)"
