#!/bin/sh
# A short high chirp, twice: the carbon monoxide alarm in the Hollises' hall asking for a battery.
# Run by the content build as "sh case3_chirp.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.07 sine 3150 fade 0.005 0.07 0.02 pad 0 0.25 repeat 1 norm -10
