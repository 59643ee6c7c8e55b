#!/bin/sh
# How much of a core the game costs in a window while it waits for the player, measured as a
# new user would see it: a virtual X server with a window manager, Mesa's software OpenGL.
#   scripts/measure-idle.sh GAME DATA SCENE [SECONDS]
# GAME is the larkspur executable, DATA the demo data folder (build/game), SCENE the scene to
# start at (e.g. case_map, mainmenu). The game starts windowed with a fresh user folder, the
# pointer is moved into the window over an empty spot, and after 25 s the processor time of
# the game (user + system, all its threads, from /proc/PID/stat) is taken over SECONDS
# (default 10). Prints the percentage of one core and the game's count of frames presented
# and left undrawn. Needs xvfb-run, openbox and xdotool (not part of scripts/install-deps.sh:
# install them only to measure).
set -u

if [ $# -lt 3 ] || [ $# -gt 4 ]; then
  echo "usage: $0 GAME DATA SCENE [SECONDS]" >&2
  exit 2
fi
game=$1
data=$2
scene=$3
seconds=${4:-10}
for tool in xvfb-run openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/user"
frames=$(((25 + seconds + 5) * 60))

export LIBGL_ALWAYS_SOFTWARE=1 GAME_EXE="$game" GAME_DATA="$data" GAME_SCENE="$scene" \
  WORK="$work" SECONDS_TAKEN="$seconds" FRAMES="$frames"
xvfb-run -a -s '-screen 0 1280x1024x24' sh -c '
  openbox >/dev/null 2>&1 &
  sleep 2
  "$GAME_EXE" --windowed --data "$GAME_DATA" --user-dir "$WORK/user" --log "$WORK/game.log" \
    --scene "$GAME_SCENE" --frames "$FRAMES" >/dev/null 2>&1 &
  pid=$!
  sleep 3
  # The window is centred on the 1280 x 1024 screen: this is (172, 672) of the picture.
  xdotool mousemove 300 800
  sleep 22
  ticks() { awk "{ print \$14 + \$15 }" "/proc/$pid/stat"; }
  t0=$(ticks)
  sleep "$SECONDS_TAKEN"
  t1=$(ticks)
  echo "$t0 $t1" >"$WORK/ticks"
  wait "$pid"
'
read -r t0 t1 <"$work/ticks"
hz=$(getconf CLK_TCK)
awk -v t="$((t1 - t0))" -v hz="$hz" -v s="$seconds" -v scene="$scene" \
  'BEGIN { printf "%s: %.1f %% of a core over %d s\n", scene, 100 * t / hz / s, s }'
grep -o "Frame loop ended.*" "$work/game.log"
