#!/bin/sh
# Three plucked notes rising: something special was found.
# Run by the content build as "sh special.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -c 3 -r 44100 -n -c 1 -r 22050 -b 16 -t wav "$1" synth 1.2 pluck E5 pluck G5 pluck C6 delay 0 0.12 0.24 remix - fade 0 1.2 0.5 norm -8 rate 22050
