#!/bin/sh
# A falling two-note sigh: an answer that does not fit.
# Run by the content build as "sh lose.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.35 triangle 392 : synth 0.5 triangle 311 fade q 0.01 0.5 0.3 norm -12
