#!/bin/sh
# A bubbling cluster of notes: a reagent reacts, or the syringe takes up a clean cell.
# Run by the content build as "sh cell1.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.9 pluck E5 pluck G5 pluck B5 delay 0 0.12 0.24 remix - tremolo 9 50 fade 0 0.9 0.5 norm -10
