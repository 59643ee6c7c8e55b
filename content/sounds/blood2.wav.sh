#!/bin/sh
# A small wet plop under every sampling or wiping.
# Run by the content build as "sh blood2.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.16 sine 300:120 fade q 0.003 0.16 0.1 norm -12
