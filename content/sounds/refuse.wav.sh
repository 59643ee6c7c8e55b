#!/bin/sh
# A short dull tick: the name field refused a typed letter.
# Run by the content build as "sh refuse.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.07 sine 300:200 fade q 0.003 0.07 0.04 norm -14
