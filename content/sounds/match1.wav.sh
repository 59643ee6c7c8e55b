#!/bin/sh
# Two bright notes up: an object was found.
# Run by the content build as "sh match1.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -c 3 -r 44100 -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.7 pluck G5 pluck D6 pluck G6 delay 0 0.1 0.1 remix - fade 0 0.7 0.3 norm -8 rate 22050
