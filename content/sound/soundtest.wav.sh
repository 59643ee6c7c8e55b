#!/bin/sh
# A single bell tone to try the sound volume.
# Run by the content build as "sh soundtest.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -c 3 -r 44100 -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.6 pluck A5 pluck A5 pluck E6 delay 0 0 0.05 remix - fade 0 0.6 0.3 norm -8 rate 22050
