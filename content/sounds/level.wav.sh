#!/bin/sh
# A warm major chord that swells: a level is complete.
# Run by the content build as "sh level.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -c 3 -r 44100 -n -c 1 -r 22050 -b 16 -t wav "$1" synth 1.6 pluck C5 pluck E5 pluck G5 delay 0 0.08 0.16 remix - fade 0 1.6 0.8 norm -6 rate 22050
