#!/bin/sh
# A calm single tone: no reaction on the bench; the swab wipes the dish in the lab.
# Run by the content build as "sh cell2.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.6 sine 440 fade q 0.02 0.6 0.4 norm -16
