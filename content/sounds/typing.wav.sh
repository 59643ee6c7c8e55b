#!/bin/sh
# Four soft key taps, looped while a line is typed.
# Run by the content build as "sh typing.wav.sh OUT"; SOX names the sox program.
set -e
"${SOX:-sox}" -R -c 3 -r 44100 -n -c 1 -r 22050 -b 16 -t wav "$1" synth 0.48 pinknoise pinknoise pinknoise remix - gain -30 trim 0 0.48 tremolo 8.3 100 highpass 1500 norm -16 rate 22050
