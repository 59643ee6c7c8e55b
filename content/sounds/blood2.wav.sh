#!/bin/sh
# A soft rising draw: the syringe fills (blood on the typing bench, a sample in the swab lab).
# Run by the content build as "sh blood2.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.6 brownnoise sine 180:320 remix - lowpass 900 fade q 0.08 0.6 0.2 norm -14
