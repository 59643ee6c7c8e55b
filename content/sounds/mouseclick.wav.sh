#!/bin/sh
# A short falling tick for a click.
# Run by the content build as "sh mouseclick.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -c 3 -r 44100 -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.06 sine 900:300 sine 1400:500 sine 900:300 remix - fade q 0.002 0.06 0.045 norm -10 rate 22050
