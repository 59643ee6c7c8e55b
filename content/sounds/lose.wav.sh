#!/bin/sh
# Three falling notes: the dish is lost.
# Run by the content build as "sh lose.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -c 3 -r 44100 -n -c 1 -r 22050 -b 16 -t wav "$1" synth 1.2 pluck G4 pluck E4 pluck C4 delay 0 0.2 0.4 remix - fade 0 1.2 0.6 norm -8 rate 22050
