#!/bin/sh
# A soft low double knock: a click that found no difference.
# Run by the content build as "sh miss.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -c 3 -r 44100 -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.3 sine 240:150 sine 360:220 triangle 120:90 remix - tremolo 7 90 fade q 0.004 0.3 0.2 norm -12 rate 22050
