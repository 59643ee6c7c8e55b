#!/bin/sh
# Three falling notes: a lost round or an answer that does not fit.
# Run by the content build as "sh lose.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -c 3 -r 44100 -n -c 1 -r 22050 -b 16 -t wav "$1" synth 1.2 pluck E4 pluck C4 pluck A3 delay 0 0.22 0.44 remix - fade 0 1.2 0.6 norm -8 rate 22050
