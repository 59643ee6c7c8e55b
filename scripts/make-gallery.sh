#!/bin/sh
# Takes the README's gallery: one headless screenshot per mechanic of the demo, each a short run
# of the real game started at a scene with the tags of its point in the story.
#   sh scripts/make-gallery.sh [BUILD] [OUT]     (defaults: build, docs/screenshots)
# BUILD must hold the built game (src/app/larkspur) and its data (game/). Runs are headless with
# a fixed frame time and seed, so the pictures repeat.
set -eu
build=${1:-build}
out=${2:-docs/screenshots}
game=$build/src/app/larkspur
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# shot NAME FRAMES REPLAY-LINES GAME-OPTIONS...: REPLAY-LINES is the replay's text ("" for none,
# lines separated by ";").
shot() {
  name=$1 frames=$2 replay=$3
  shift 3
  rm -rf "$tmp/user"
  printf '%s\n' "$replay" | tr ';' '\n' >"$tmp/$name.replay"
  "$game" --headless --data "$build/game" --user-dir "$tmp/user" --dt 0.02 --seed 1 \
    --frames "$frames" --replay "$tmp/$name.replay" --screenshot "$out/$name.png" "$@"
  echo "$out/$name.png"
}
click() { printf '%s move %s %s;+1 down;+1 up' "$1" "$2" "$3"; }

case1="--tag timed_mode=1 --tag current_case=1 --tag case1_intro_seen=1 --tag case1_chart_clue=1"
case2="--tag current_case=2 --tag case2_intro_seen=1"

shot case-map 150 "" --scene case_map --tag case1_done=1
shot ward-dialogue 260 "$(click 100 512 576)" --scene case2_intro --tag current_case=2
shot words-list 150 "" --scene case1_flat $case1
shot silhouettes 150 "" --scene case1_shapes $case1
shot audio-clues 150 "" --scene case1_voices $case1
shot differences 240 "$(click 100 512 466);$(click +60 632 235);$(click +20 466 236)" \
  --scene case2_photos $case2
shot put-back 200 "$(click 100 512 466);$(click +40 270 704);+20 move 420 300" \
  --scene case2_pack $case2
shot hint-ring 2600 "$(click 100 512 466);$(click 2500 90 680)" --scene case2_photos $case2
shot mri 300 "$(click 150 512 300)" --scene case1_mri $case1
shot swab-lab 300 "" --scene case1_swab $case1
shot blood-typing 300 "" --scene case1_bloodlab $case1
