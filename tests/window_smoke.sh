#!/usr/bin/env bash
# Smoke test of the window backend under Xvfb: RUN opens its window, shows the menu after the
# intro, ends with Esc; three more runs end cleanly (exit code 0) on SIGTERM, SIGHUP and SIGINT,
# which count as closing the window; a SIGHUP during a game in the window saves the game.
set -euo pipefail
bin=$1
dist=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/C" "$work/printer"
cp -r "$dist/disk1/." "$dist/disk2/." "$work/C/"
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy

run_case() {
  local mode=$1
  # A script's background job would start with SIGINT ignored (and RUN keeps it so).
  env --default-signal=INT "$bin/RUN" --mute --drive "C=$work/C" --cwd 'C:\' --printer "$work/printer" HD C VGA &
  local pid=$!
  local win=""
  for _ in $(seq 1 150); do
    win=$(xdotool search --name '^Kurswirbel$' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.2
  done
  if [ -z "$win" ]; then
    echo "no window appeared"; kill "$pid" 2>/dev/null || true; return 1
  fi
  echo "window $win is up ($(xwininfo -id "$win" | grep -E 'Width|Height' | tr -s ' ' | tr '\n' ' '))"
  if [ "$mode" = esc ]; then
    sleep 16   # the intro: 4 + 4 + 8 seconds, then the menu
    # A key during the intro is flushed before the menu reads: on a busy machine the intro
    # may take longer, so Esc is sent again each second until RUN ends. RUN ends on the key
    # press, so sending the key release may find the window gone.
    for _ in $(seq 1 40); do
      kill -0 "$pid" 2>/dev/null || break
      xdotool windowfocus --sync "$win" 2>/dev/null || true
      xdotool key --window "$win" Escape 2>/dev/null || true
      sleep 1
    done
  else
    sleep 2
    kill -"$mode" "$pid"
  fi
  local rc=0
  for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "RUN did not end ($mode)"; kill -9 "$pid"; return 1
  fi
  wait "$pid" || rc=$?
  [ "$rc" = 0 ] || { echo "RUN ended with $rc ($mode)"; return 1; }
  echo "ended cleanly ($mode)"
}

run_case TERM
run_case HUP
run_case INT
run_case esc

# A signal during a game saves it as quitting with "J" does. A game of Anna and Bernd, saved
# headless at Anna's first news (lastPlayer 1), is resumed in the window; at Bernd's news
# SIGHUP comes: the saved game must now go on after Bernd (lastPlayer 2).
game=$work/game
mkdir -p "$game/C"
cp -r "$dist/disk1/." "$dist/disk2/." "$game/C/"
echo '"1" "2" Enter "Anna" Enter "Bernd" Enter "5" Enter "n" "N" Enter wait:2000 close' >"$game/keys.txt"
"$bin/RUN" --headless --keys "$game/keys.txt" --drive "C=$game/C" --cwd 'C:\' --printer "$game" HD C VGA
[ "$(od -An -tu1 -j3 -N1 "$game/C/STEUERNG.DAT" | tr -d ' ')" = 1 ] || { echo "no saved game to resume"; exit 1; }
"$bin/RUN" --mute --drive "C=$game/C" --cwd 'C:\' --printer "$game" --textlog "$game/text.log" HD C VGA &
pid=$!
win=""
for _ in $(seq 1 150); do
  win=$(xdotool search --name '^Kurswirbel$' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "no window appeared (game)"; kill "$pid"; exit 1; }
# "1" until the resume question stands (the intro may take its time), then "j" until Bernd's
# news shows his name.
for key in 1 j; do
  want=$([ "$key" = 1 ] && echo 'Begonnenes Spiel fortsetzen' || echo '|Bernd|')
  for _ in $(seq 1 60); do
    grep -q "$want" "$game/text.log" 2>/dev/null && break
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    xdotool key --window "$win" "$key" 2>/dev/null || true
    sleep 1
  done
  grep -q "$want" "$game/text.log" || { echo "never saw $want"; kill "$pid"; exit 1; }
done
kill -HUP "$pid"
rc=0
wait "$pid" || rc=$?
[ "$rc" = 0 ] || { echo "RUN ended with $rc on SIGHUP in a game"; exit 1; }
last=$(od -An -tu1 -j3 -N1 "$game/C/STEUERNG.DAT" | tr -d ' ')
[ "$last" = 2 ] || { echo "the game was not saved at Bernd's turn (lastPlayer $last)"; exit 1; }
echo "SIGHUP in a game saved it at Bernd's turn"
