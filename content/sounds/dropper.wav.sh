#!/bin/sh
# A light squeeze: the dropper takes up a reagent.
# Run by the content build as "sh dropper.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.2 sine 700:1100 fade q 0.01 0.2 0.12 norm -16
