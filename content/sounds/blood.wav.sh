#!/bin/sh
# A low wet pour: blood goes into the dish.
# Run by the content build as "sh blood.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.5 brownnoise sine 260:140 remix - lowpass 700 tremolo 12 70 fade q 0.02 0.5 0.25 norm -14
