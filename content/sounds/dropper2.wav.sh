#!/bin/sh
# A single drop falls: the reagent meets the blood.
# Run by the content build as "sh dropper2.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.18 sine 1400:500 fade q 0.002 0.18 0.14 norm -14
