#!/bin/sh
# The bedside monitor's beep with each heartbeat: a short, soft high tone.
# Run by the content build as "sh beep.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.14 sine 988 fade h 0.005 0.14 0.06 norm -14
