#!/bin/sh
# Two short electronic knocks, as an MRI scanner pulses: the next organ is shown.
# Run by the content build as "sh mri.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -c 2 -r 44100 -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.09 square 880 square 1320 remix - fade q 0.005 0.09 0.03 pad 0 0.07 repeat 1 norm -14 rate 22050
