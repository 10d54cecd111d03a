#!/usr/bin/env bash
# The window on a 1366x768 laptop screen under Xvfb: without a window manager its opening size,
# F12 held through the intro, Ctrl+F5's notice in _NET_WM_NAME, F11 and the manual, no lines of
# the sound library on the terminal, and Alt+Enter where nothing carries out full screen; then
# under openbox the frame and a full screen that is carried out.
set -euo pipefail
bin=$1
dist=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/C" "$work/opener"
cp -r "$dist/disk1/." "$dist/disk2/." "$work/C/"
export XDG_DATA_HOME=$work/data
# The desktop's opener, as F11 calls it: it notes what it was asked to open.
cat >"$work/opener/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >>"$work/opened.txt"
SCRIPT
chmod +x "$work/opener/xdg-open"
export PATH=$work/opener:$PATH
fail() {
  echo "FAIL: $*"
  [ -z "${pid:-}" ] || kill "$pid" 2>/dev/null || true
  exit 1
}

start_run() {  # start_run LOG ERR OPTIONS...: starts RUN, sets pid and win
  local log=$1 err=$2
  shift 2
  "$bin/RUN" "$@" --textlog "$log" --drive "C=$work/C" --cwd 'C:\' --printer "$work/printer" \
    HD C VGA 2>"$err" &
  pid=$!
  win=""
  for _ in $(seq 1 150); do
    win=$(xdotool search --name '^Kurswirbel$' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || fail "no window appeared"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
}

# wait_for SECONDS COMMAND...: true as soon as the command is (checked every 0.1 s).
wait_for() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq 1 "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

is_geometry() {
  [ "$(geometry)" = "$1" ]
}

geometry() {
  xwininfo -id "$win" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# The window's picture without the header of the dump (which holds the title).
pixels() {
  local size
  size=$(geometry | awk -Fx '{print $1 * $2 * 4}')
  xwd -id "$win" -silent | tail -c "$size" | md5sum
}

# Holds F12 through the intro with "2" typed at once: the key waits in the keyboard buffer, as
# on the PC, and opens the portfolio manager as soon as the main menu reads keys; its date
# question shows in the text log. Leaves the seconds from F12 to the manager in $seconds.
fast_intro() {
  local log=$1 begin
  begin=$(date +%s.%N)
  xdotool keydown F12
  xdotool key 2
  for _ in $(seq 1 150); do
    grep -q 'Tagesdatum' "$log" 2>/dev/null && break
    sleep 0.1
  done
  xdotool keyup F12
  seconds=$(awk -v a="$begin" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", b - a}')
  grep -q 'Tagesdatum' "$log" || fail "no menu within $seconds s with F12 held"
}

# 1. Sound probed as on any start (this machine has no sound card, or one), the opening size.
start_run "$work/run1.log" "$work/run1.err" --record "$work/rec1.txt"
[ "$(geometry)" = 1024x768 ] || fail "window $(geometry), not the largest 4:3 size 1024x768"
echo "window 1024x768 on 1366x768"
fast_intro "$work/run1.log"
echo "F12 held: the intro over and the portfolio manager open after ${seconds} s (16 s without F12)"
awk -v s="$seconds" 'BEGIN {exit !(s < 8)}' || fail "the intro took $seconds s with F12 held"

# Ctrl+F5: the notice in the title desktops show, during its two seconds, in intact UTF-8.
xdotool key ctrl+F5  # through XTEST: a sent event would lose Ctrl
sleep 0.5
name=$(xprop -id "$win" _NET_WM_NAME)
echo "$name"
case "$name" in
  *'"Kurswirbel – Bildschirmfoto '*) ;;
  *) fail "_NET_WM_NAME during the notice: $name" ;;
esac
sleep 2.5
name=$(xprop -id "$win" _NET_WM_NAME)
[ "$name" = '_NET_WM_NAME(UTF8_STRING) = "Kurswirbel"' ] || fail "after the notice: $name"

# F11: the manual through the desktop's opener, said in the title; the program never sees it.
xdotool key F11
sleep 0.5
name=$(xprop -id "$win" _NET_WM_NAME)
echo "$name"
case "$name" in
  *'Spielanleitung im Browser geöffnet'*) ;;
  *) fail "title after F11: $name" ;;
esac
sleep 0.5
[ -s "$work/opened.txt" ] || fail "F11 did not start xdg-open"
page=$(cat "$work/opened.txt")
echo "opened: $page"
[ -f "$page" ] || fail "xdg-open was given $page, which is no file"
kill -TERM "$pid"
wait "$pid" || fail "RUN ended with $?"
pid=""
# --record writes the waits as the program's clock counted them: the "2" after the intro's 16 s.
first=$(grep -o 'wait:[0-9]*' "$work/rec1.txt" | head -n 1 | cut -d: -f2)
echo "recorded: wait:$first before the first key"
[ "${first:-0}" -ge 16000 ] || { cat "$work/rec1.txt"; fail "the recording counts real time under F12"; }
lines=$(wc -l <"$work/run1.err")
echo "standard error ($lines lines):"
cat "$work/run1.err"
[ "$lines" -le 1 ] || fail "more than one line on standard error"

# 2. Full screen asked for where no window manager carries it out: the picture stays whole in
# the unchanged window, and the second Alt+Enter leaves the window as it was. --mute probes no
# sound at all: nothing on standard error.
start_run "$work/run2.log" "$work/run2.err" --mute --scale 1
[ "$(geometry)" = 640x480 ] || fail "--scale 1 opened $(geometry)"
# On to the main menu with F12: the intro's last picture stays 0.8 s, the menu for good; a
# picture unchanged for 1.5 s is the menu.
xdotool keydown F12
sleep 1.5
before=$(pixels)
for _ in $(seq 1 20); do
  sleep 1.5
  now=$(pixels)
  [ "$now" = "$before" ] && break
  before=$now
done
xdotool keyup F12
xdotool key alt+Return
# At once and after the time a window manager has to answer.
sleep 0.2
[ "$(pixels)" = "$before" ] || fail "right after Alt+Enter the window shows another picture"
sleep 1.3
[ "$(geometry)" = 640x480 ] || fail "the window became $(geometry)"
[ "$(pixels)" = "$before" ] || fail "after Alt+Enter the window shows another picture"
xdotool key alt+Return
sleep 1.5
[ "$(geometry)" = 640x480 ] || fail "the second Alt+Enter left $(geometry)"
[ "$(pixels)" = "$before" ] || fail "after the second Alt+Enter the window shows another picture"
echo "Alt+Enter twice: 640x480 with the whole picture"
kill -TERM "$pid"
wait "$pid" || fail "RUN ended with $?"
pid=""
[ ! -s "$work/run2.err" ] || { cat "$work/run2.err"; fail "--mute printed on standard error"; }

# 3. Under a window manager that carries full screen out (openbox): the opening size leaves room
# for the frame it puts around the window, Alt+Enter fills the screen, the second press gives
# the window back its size.
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
start_run "$work/run3.log" "$work/run3.err" --mute
# The frame is known once the window is shown; the window is then made to fit with it.
fits() {
  local frame height
  frame=$(xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' | tr -d ' ')
  height=$(geometry | cut -dx -f2)
  [ -n "$frame" ] && [ "$(echo "$frame" | awk -F, -v h="$height" '{print h + $3 + $4}')" -le 768 ]
}
wait_for 10 fits || fail "window $(geometry) with its frame is higher than the screen"
sleep 0.5
opening=$(geometry)
echo "with openbox: $opening, frame (left, right, top, bottom)" \
  "$(xprop -id "$win" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$')"
xdotool key alt+Return
wait_for 10 is_geometry 1366x768 || fail "full screen under openbox is $(geometry)"
xdotool key alt+Return
wait_for 10 is_geometry "$opening" || fail "the second Alt+Enter left $(geometry), not $opening"
echo "Alt+Enter twice under openbox: 1366x768, then $opening again"
kill -TERM "$pid"
wait "$pid" || fail "RUN ended with $?"
pid=""
kill "$wm" 2>/dev/null || true
echo "ok"
