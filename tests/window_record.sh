#!/usr/bin/env bash
# A session typed into the window under Xvfb with --record, replayed headless: the replay puts
# the same texts on the screen in the same order, and photographs the screen where Ctrl+F5 did.
set -euo pipefail
bin=$1
dist=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/C"
cp -r "$dist/disk1/." "$dist/disk2/." "$work/C/"
cp -r "$work/C" "$work/C2"  # the replay starts from the same disk
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy

"$bin/RUN" --mute --record "$work/rec.txt" --textlog "$work/window.log" --drive "C=$work/C" \
  --cwd 'C:\' --printer "$work/printer" HD C VGA &
pid=$!
win=""
for _ in $(seq 1 150); do
  win=$(xdotool search --name '^Kurswirbel$' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
if [ -z "$win" ]; then
  # Say whether the program hangs before its window or has ended, for a run that fails here.
  if kill -0 "$pid" 2>/dev/null; then
    echo "no window appeared; RUN still runs"
    kill "$pid"
  else
    code=0
    wait "$pid" || code=$?
    echo "no window appeared; RUN ended with exit code $code"
  fi
  exit 1
fi
geometry=$(xwininfo -id "$win" | grep -E "Width|Height" | tr -s " \n" " ")
echo "window: $geometry"
case "$geometry" in
  *"Width: 1280 Height: 960"*) ;;  # the largest multiple of 640x480 on a 1280x1024 screen
  *) echo "window size is not 2 x 640x480"; kill "$pid"; exit 1 ;;
esac
sleep 17  # the intro, then the main menu
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool type --window "$win" --delay 150 "2"
sleep 1.5
xdotool type --window "$win" --delay 120 "05.03.1990"
xdotool key --window "$win" Return
sleep 1
xdotool key --window "$win" Right
sleep 0.5
xdotool key --window "$win" Down
sleep 0.5
xdotool key ctrl+F5  # through XTEST: a sent event would lose Ctrl
sleep 2.5
title=$(xdotool getwindowname "$win")
[ "$title" = Kurswirbel ] || { echo "title still '$title' after the notice"; kill "$pid"; exit 1; }
kill -TERM "$pid"  # counts as closing the window
wait "$pid" || { echo "RUN ended with $?"; exit 1; }

echo "--- recorded"
cat "$work/rec.txt"
shot=$(ls "$work/data/kurswirbel/shots/")
[ -z "${KEEP:-}" ] || cp "$work/data/kurswirbel/shots/$shot" "$KEEP"
# The PNG's size from its header: width and height are the big-endian words at bytes 16 and 20.
size=$(od -An -tu1 -j16 -N8 "$work/data/kurswirbel/shots/$shot" |
  awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
echo "screenshot: $shot ($size)"
[ "$size" = 1280x960 ] || { echo "not a 4:3 1280x960 PNG"; exit 1; }
grep -q "shot:${shot%.png}$" "$work/rec.txt" || { echo "the screenshot is not in the recording"; exit 1; }
grep -qx "wait:[0-9]* signal:TERM" "$work/rec.txt" || { echo "the signal is not in the recording"; exit 1; }

rc=0
"$bin/RUN" --headless --keys "$work/rec.txt" --shots "$work/shots" --textlog "$work/replay.log" \
  --drive "C=$work/C2" --cwd 'C:\' --printer "$work/printer2" HD C VGA || rc=$?
[ "$rc" = 0 ] || { echo "replay ended with $rc"; exit 1; }
cut -d' ' -f2- "$work/window.log" >"$work/window.texts"
cut -d' ' -f2- "$work/replay.log" >"$work/replay.texts"
diff "$work/window.texts" "$work/replay.texts" || { echo "the replay showed other texts"; exit 1; }

echo "--- screen of the replay at the screenshot"
cat "$work/shots/${shot%.png}.txt"
echo "replay matches ($(wc -l <"$work/window.texts") texts)"
