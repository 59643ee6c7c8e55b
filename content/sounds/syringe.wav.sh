#!/bin/sh
# A short glassy click and hiss: a tool of the swab lab picked up.
# Run by the content build as "sh syringe.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -c 2 -r 44100 -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.18 sine 1800:1400 whitenoise remix - gain -6 highpass 1200 fade q 0.002 0.18 0.12 norm -14 rate 22050
