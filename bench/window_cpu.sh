#!/usr/bin/env bash
# CPU share of RUN's window while it sits in a screen, under Xvfb: the portfolio manager's menu
# (text mode, blinking cursor) and the graphics main menu. Usage: bench/window_cpu.sh BUILD_DIR
# (run it inside xvfb-run -a -s "-screen 0 1920x1080x24").
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/C"
cp -r "$build/dist/disk1/." "$build/dist/disk2/." "$work/C/"
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
[ -n "${RENDER:-}" ] && export SDL_RENDER_DRIVER=$RENDER
"$build/bin/RUN" --mute --drive "C=$work/C" --cwd 'C:\' --printer "$work/printer" HD C VGA &
pid=$!
win=""
for _ in $(seq 1 50); do
  win=$(xdotool search --name '^Kurswirbel' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "no window"; exit 1; }
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
measure() {
  local t0 t1
  t0=$(ticks); sleep 10; t1=$(ticks)
  echo "$1: $(( (t1 - t0) * 100 / $(getconf CLK_TCK) / 10 )).$(( (t1 - t0) * 1000 / $(getconf CLK_TCK) / 10 % 10 )) % of a core"
}
sleep 18
measure "graphics main menu"
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool type --window "$win" --delay 100 "2"
sleep 2
xdotool type --window "$win" --delay 100 "05.03.1990"
xdotool key --window "$win" Return
sleep 2
measure "manager menu (text mode)"
xdotool key --window "$win" Right
sleep 1
measure "manager pull-down (text mode)"
