#!/bin/sh
# A brushing swish: the swab wipes over the dish.
# Run by the content build as "sh cell2.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.3 pinknoise bandpass 2500 1200 fade q 0.04 0.3 0.18 norm -12
