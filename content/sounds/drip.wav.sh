#!/bin/sh
# A drop falling into the drip chamber of an infusion: a short, soft, falling plink.
# Run by the content build as "sh drip.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.16 sine 1500:650 fade q 0.004 0.16 0.12 norm -16
