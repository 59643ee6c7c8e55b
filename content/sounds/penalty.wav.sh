#!/bin/sh
# Three plucked notes falling, over a run of quick clock ticks that fade away: too many wrong
# clicks, and the level clock races for a moment (about 3 seconds).
# Run by the content build as "sh penalty.wav.sh OUT"; SOX names the sox program.
set -e
sox=${SOX:-sox}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$sox" -R -c 3 -r 44100 -n -c 1 -r 22050 -b 16 "$work/notes.wav" \
  synth 3 pluck E5 pluck C5 pluck A4 delay 0 0.18 0.36 remix - fade 0 3 2.2 norm -10 rate 22050
"$sox" -R -r 22050 -n -c 1 -b 16 "$work/ticks.wav" \
  synth 0.012 sine 1800 pad 0 0.071 repeat 35 fade 0 0 1.4 norm -20
"$sox" -R -m "$work/notes.wav" "$work/ticks.wav" -b 16 -t wav "$work/penalty.wav" trim 0 3 norm -8
mv "$work/penalty.wav" "$1"
