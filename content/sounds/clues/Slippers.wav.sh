#!/bin/sh
# A spoken clue of the audio-clue list: "Two of us, side by side, on the floor by the chair."
# Run by the content build as "sh Slippers.wav.sh OUT"; espeak-ng speaks it, SOX makes the WAVE.
set -e
tmp="$1.speech.wav"
espeak-ng -v en-gb -s 150 -w "$tmp" "Two of us, side by side, on the floor by the chair."
"${SOX:-sox}" -R "$tmp" -c 1 -r 22050 -b 16 -t wav "$1" norm -3
rm -f "$tmp"
