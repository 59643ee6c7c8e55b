#!/bin/sh
# A rising shimmer for a hint.
# Run by the content build as "sh hint1.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -c 3 -r 44100 -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.9 sine 700:2100 sine 1050:3150 sine 1400:4200 tremolo 18 60 remix - fade h 0.05 0.9 0.5 norm -12 rate 22050
