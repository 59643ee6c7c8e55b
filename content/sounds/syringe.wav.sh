#!/bin/sh
# A short plastic click and slide: a syringe or swab taken up or put back.
# Run by the content build as "sh syringe.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.25 pinknoise band 2500 1200 fade q 0.005 0.25 0.2 tremolo 30 60 norm -14
