#!/bin/sh
# A short soft upward pump: the organ was placed right.
# Run by the content build as "sh pump_short.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -c 2 -r 44100 -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.35 sine 330:660 sine 495:990 remix - fade q 0.01 0.35 0.15 norm -9 rate 22050
