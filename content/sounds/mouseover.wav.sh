#!/bin/sh
# A soft high blip when the pointer comes onto a button.
# Run by the content build as "sh mouseover.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -c 3 -r 44100 -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.07 sine 1320 sine 1980 sine 1320 remix - fade q 0.005 0.07 0.05 norm -14 rate 22050
