#!/bin/sh
# A soft rising blip: a clean cell drawn up by the syringe.
# Run by the content build as "sh cell1.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.25 sine 520:880 fade q 0.005 0.25 0.12 norm -10
